#!/usr/bin/env python3
"""Checks a file of our own I Ching texts (vernacular rendering and notes).

The file holds, for each hexagram of a range in received order, three blocks:
    ### N 名 白话    the judgement as one paragraph, then one line per line text
                     beginning with its label (初九：…), plus 用九/用六 for 乾/坤
    ### N 名 彖注    notes on the 彖 commentary
    ### N 名 象注    notes on the 大象 and the 小象
Blank lines may separate blocks but not split one.

The texts are split later at the ASCII letters 't' and 'x', so none may occur;
they are shown in GBK, so every character must encode in GBK.

Usage: tools/check_zhouyi_own.py FILE [--range A-B] [--json zhouyi.json]
The range defaults to the one in the file name (…_01_32.txt), else 1-64.
Exit status 0 when the file passes, 1 otherwise.
"""
import argparse
import json
import re
import sys
from pathlib import Path

KINDS = ("白话", "彖注", "象注")
HEADER = re.compile(r"^### (\d+) (\S+) (\S+)$")
ASCII_LETTER = re.compile(r"[A-Za-z]")
# Half-width punctuation in running Chinese text: full-width forms are required.
ASCII_PUNCT = re.compile(r"[,.;:!?()\[\]\"'<>]")
SENTENCE_END = "。！？"
NOTE_SENTENCES = (2, 5)


def find_zhouyi(start: Path) -> Path | None:
    for d in [start, *start.parents]:
        for p in (d / "data" / "texts" / "zhouyi.json",
                  d / "shared" / "data" / "texts" / "zhouyi.json"):
            if p.is_file():
                return p
    return None


def sentence_count(text: str) -> int:
    # A run of closing marks (。” or ！」) ends one sentence.
    return len(re.findall(f"[{SENTENCE_END}]+[”」』）]*", text))


def parse_blocks(lines, errors):
    """Returns [(lineno, number, name, kind, [(lineno, text), ...])]."""
    blocks = []
    for no, line in enumerate(lines, 1):
        if line.startswith("#"):
            m = HEADER.match(line)
            if not m:
                errors.append(f"{no}: malformed header: {line!r}")
                blocks.append((no, None, None, None, []))
                continue
            blocks.append((no, int(m.group(1)), m.group(2), m.group(3), []))
        elif not blocks:
            if line.strip():
                errors.append(f"{no}: text before the first header")
        else:
            blocks[-1][4].append((no, line))
    return blocks


def check_block_body(block, errors):
    hno, number, name, kind, body = block
    # Trailing blank lines separate blocks; any other blank line splits one.
    while body and not body[-1][1].strip():
        body.pop()
    for no, text in body:
        if not text.strip():
            errors.append(f"{no}: blank line inside block {number} {name} {kind}")
        elif text != text.strip():
            errors.append(f"{no}: leading or trailing white space")
    if not body:
        errors.append(f"{hno}: block {number} {name} {kind} is empty")
    return [(no, t) for no, t in body if t.strip()]


def check_rendering(hexagram, body, hno, errors):
    labels = [ln["label"] for ln in hexagram["lines"]]
    if "yongjiu" in hexagram:
        labels.append("用九")
    if "yongliu" in hexagram:
        labels.append("用六")
    tag = f"{hexagram['number']} {hexagram['name']} 白话"
    if not body:
        return
    first_no, first = body[0]
    if re.match(r"^[初上用][九六]：|^[九六][二三四五]：", first):
        errors.append(f"{first_no}: {tag}: the judgement paragraph is missing")
        judgement, rest = None, body
    else:
        judgement, rest = first, body[1:]
    if judgement is not None and sentence_count(judgement) < 1:
        errors.append(f"{first_no}: {tag}: judgement paragraph has no full sentence")
    got = [t.split("：", 1)[0] if "：" in t else None for _, t in rest]
    if got != labels:
        errors.append(f"{hno}: {tag}: line labels {got} differ from {labels}")
    for no, text in rest:
        if "：" in text and not text.split("：", 1)[1].strip():
            errors.append(f"{no}: {tag}: empty rendering after the label")


def check_note(tag, body, hno, errors):
    text = "".join(t for _, t in body)
    n = sentence_count(text)
    lo, hi = NOTE_SENTENCES
    if not lo <= n <= hi:
        errors.append(f"{hno}: {tag}: {n} sentences, want {lo}-{hi}")


def check_characters(lines, errors):
    for no, line in enumerate(lines, 1):
        if ASCII_LETTER.search(line):
            errors.append(f"{no}: ASCII letter in {line!r}")
        text = line[4:] if line.startswith("### ") else line
        if not line.startswith("#") and ASCII_PUNCT.search(text):
            errors.append(f"{no}: half-width punctuation in {line!r}")
        for ch in line:
            try:
                ch.encode("gbk")
            except UnicodeEncodeError:
                errors.append(f"{no}: {ch!r} (U+{ord(ch):04X}) does not encode in GBK")
        if "\t" in line or "\r" in line:
            errors.append(f"{no}: tab or carriage return")


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("file", type=Path)
    ap.add_argument("--range", help="A-B, hexagram numbers in received order")
    ap.add_argument("--json", type=Path, help="zhouyi.json (default: data/texts of this tree)")
    args = ap.parse_args()

    if args.range:
        first, last = (int(x) for x in args.range.split("-"))
    else:
        m = re.search(r"_(\d+)_(\d+)\.[^.]+$", args.file.name)
        first, last = (int(m.group(1)), int(m.group(2))) if m else (1, 64)
    jpath = args.json or find_zhouyi(Path(__file__).resolve().parent.parent)
    if jpath is None:
        print("zhouyi.json not found; pass --json", file=sys.stderr)
        return 1
    by_number = {h["number"]: h for h in json.loads(jpath.read_text(encoding="utf-8")).values()}

    raw = args.file.read_bytes()
    errors: list[str] = []
    if raw.startswith(b"\xef\xbb\xbf"):
        errors.append("byte order mark at the start")
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        print(f"{args.file}: not UTF-8: {e}", file=sys.stderr)
        return 1
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    check_characters(lines, errors)

    blocks = parse_blocks(lines, errors)
    expected = [(n, by_number[n]["name"], k) for n in range(first, last + 1) for k in KINDS]
    got = [(b[1], b[2], b[3]) for b in blocks]
    for key in sorted(set(got) - set(expected), key=str):
        errors.append(f"unexpected block {key}")
    for key in expected:
        c = got.count(key)
        if c != 1:
            errors.append(f"block {key[0]} {key[1]} {key[2]} occurs {c} times")
    if [g for g in got if g in expected] != [e for e in expected if e in got]:
        errors.append("blocks are not in hexagram and 白话/彖注/象注 order")

    for block in blocks:
        if block[1] is None:
            continue
        body = check_block_body(block, errors)
        number, name, kind = block[1], block[2], block[3]
        if (number, name, kind) not in expected:
            continue
        if kind == "白话":
            check_rendering(by_number[number], body, block[0], errors)
        else:
            check_note(f"{number} {name} {kind}", body, block[0], errors)

    for e in errors:
        print(f"{args.file}:{e}")
    count = sum(1 for g in got if g in expected)
    print(f"{args.file}: hexagrams {first}-{last}, {count} of {len(expected)} blocks, "
          f"{len(errors)} problem(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
