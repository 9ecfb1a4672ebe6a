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

All 64 hexagrams speak with one voice. The term table (a Markdown table with
the header "| term | rendering | variant (where) | not used |", by default in
SOURCES.md beside FILE) gives each recurring term of the classical text its one
rendering and lists the renderings it replaced; none of those may appear.
Wherever the classical judgement or line text of zhouyi.json has a term, its
rendering must contain the term's rendering, or a variant the table allows at
that place: "wording（乾 卦辞、巽 上九）", several separated by "、". The terms
are read off the classical text longest first, so 贞凶 answers for its 贞 and
its 凶. A listed variant must be in use at each place it names. In the line
renderings a verdict 吉 is written out (吉利, or 大吉 as it stands). The notes
open in one form: 彖注 with "彖传", 象注 with "大象说：", then the image and
"这是名。" (习坎 for 坎) followed at once by who draws on it ("君子由此"),
and one "小象依次说：" after that.

Usage: tools/check_zhouyi_own.py FILE [--range A-B] [--json zhouyi.json] [--terms SOURCES.md]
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
TERM_HEADER = ["term", "rendering", "variant (where)", "not used"]
NOTE_OPENING = {"彖注": "彖传", "象注": "大象说："}
SMALL_IMAGE = "小象依次说："
# A bare 吉 in a line rendering: neither 吉利 nor 大吉.
BARE_JI = re.compile(r"(?<!大)吉(?!利)")
JUDGEMENT = "卦辞"
# A variant of a term's rendering and where it is allowed: 即使守正也凶（巽 上九）.
VARIANT = re.compile(r"([^（）]+?)（([^（）]+)）")
# After "这是名。" the 大象 names who draws on the image: 君子由此, 先王由此 ...
DRAWS_ON = "[^，。；：]{1,5}由此"


class Term:
    def __init__(self, term, rendering, variants, retired):
        self.term, self.rendering, self.retired = term, rendering, retired
        self.variants = variants      # {(hexagram name, label): [wording, ...]}


def find_zhouyi(start: Path) -> Path | None:
    for d in [start, *start.parents]:
        for p in (d / "data" / "texts" / "zhouyi.json",
                  d / "shared" / "data" / "texts" / "zhouyi.json"):
            if p.is_file():
                return p
    return None


def read_terms(path: Path, errors) -> list[Term]:
    """The rows of the term table."""
    rows, inside = [], False
    for line in path.read_text(encoding="utf-8").splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if not inside:
            inside = line.startswith("|") and cells == TERM_HEADER
            continue
        if not line.startswith("|"):
            break
        if set("".join(cells)) <= set("-: "):
            continue
        if len(cells) != len(TERM_HEADER):
            errors.append(f"{path.name}: malformed term row {line!r}")
            continue
        variants = {}
        if cells[2] not in ("", "—"):
            found = VARIANT.findall(cells[2])
            if VARIANT.sub("", cells[2]).strip("、 "):
                errors.append(f"{path.name}: malformed variant cell {cells[2]!r}")
            for wording, places in found:
                for place in places.split("、"):
                    key = tuple(place.split())
                    if len(key) != 2:
                        errors.append(f"{path.name}: {cells[0]}: place {place!r} is not 'name label'")
                        continue
                    variants.setdefault(key, []).append(wording.strip("、 "))
        retired = [w for w in re.split(r"[、，,]\s*", cells[3]) if w and w != "—"]
        rows.append(Term(cells[0], cells[1], variants, retired))
    if not rows:
        errors.append(f"{path}: no term table (header | {' | '.join(TERM_HEADER)} |)")
    return rows


def terms_in(text: str, terms: list[Term]) -> list[Term]:
    """The table terms in a classical text, read left to right, longest first."""
    found, i = [], 0
    while i < len(text):
        t = max((t for t in terms if text.startswith(t.term, i)),
                key=lambda t: len(t.term), default=None)
        if t is None:
            i += 1
        else:
            found.append(t)
            i += len(t.term)
    return found


def check_term_use(hexagram, pairs, terms, errors):
    """pairs: [(lineno, label, rendering)] of one hexagram's 白话 block."""
    name = hexagram["name"]
    classical = {JUDGEMENT: hexagram["judgement"]}
    classical.update((ln["label"], ln["text"]) for ln in hexagram["lines"])
    for key in ("yongjiu", "yongliu"):
        if key in hexagram:
            classical["用九" if key == "yongjiu" else "用六"] = hexagram[key]["text"]
    rendered = {label: (no, text) for no, label, text in pairs}
    for t in terms:
        for (hname, label), wordings in t.variants.items():
            if hname != name:
                continue
            if label not in classical or t not in terms_in(classical[label], terms):
                errors.append(f"table: variant for {t.term} at {hname} {label}, "
                              "where the classical text has no such term")
            elif label in rendered:
                for w in wordings:
                    if w not in rendered[label][1]:
                        errors.append(f"{rendered[label][0]}: {name} {label}: "
                                      f"variant {w!r} for {t.term} is listed but not used")
    for label, text in classical.items():
        if label not in rendered:
            continue
        no, rendering = rendered[label]
        for t in dict.fromkeys(terms_in(text, terms)):
            allowed = [t.rendering, *t.variants.get((name, label), [])]
            if not any(w in rendering for w in allowed):
                errors.append(f"{no}: {name} {label}: {t.term} is not rendered "
                              f"{' or '.join(map(repr, allowed))}")


def check_terms(lines, rows, errors):
    for t in rows:
        for word in t.retired:
            for no, line in enumerate(lines, 1):
                if word in line:
                    errors.append(f"{no}: {word!r} for {t.term}: the rendering is {t.rendering!r}")


def image_name(hexagram) -> str:
    """The name as the judgement opens with it: 习坎 for 坎."""
    head, sep, _ = hexagram["judgement_with_name"].partition("：")
    return head if sep else hexagram["name"]


def check_voice(tag, kind, body, errors, name=None):
    if kind == "白话":
        for no, text in body:
            if BARE_JI.search(text):
                errors.append(f"{no}: {tag}: verdict 吉 not written out (吉利 or 大吉)")
        return
    if not body:
        return
    first_no, first = body[0]
    if not first.startswith(NOTE_OPENING[kind]):
        errors.append(f"{first_no}: {tag}: does not open with {NOTE_OPENING[kind]!r}")
    if kind == "象注":
        n = sum(t.count(SMALL_IMAGE) for _, t in body)
        if n != 1:
            errors.append(f"{first_no}: {tag}: {SMALL_IMAGE!r} occurs {n} times, want 1")
        image = "".join(t for _, t in body).split(SMALL_IMAGE)[0]
        this_is = f"这是{name}。"
        if this_is not in image:
            errors.append(f"{first_no}: {tag}: no {this_is!r} before {SMALL_IMAGE!r}")
        elif not re.search(re.escape(this_is) + DRAWS_ON, image):
            errors.append(f"{first_no}: {tag}: {this_is!r} is not followed at once "
                          "by who draws on the image (君子由此 …)")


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
        return []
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
    pairs = [] if judgement is None else [(first_no, JUDGEMENT, judgement)]
    for no, text in rest:
        if "：" in text and not text.split("：", 1)[1].strip():
            errors.append(f"{no}: {tag}: empty rendering after the label")
        if "：" in text:
            label, rendering = text.split("：", 1)
            pairs.append((no, label, rendering))
    return pairs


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
    ap.add_argument("--json", type=Path,
                    help="zhouyi.json (default: data/texts or shared/data/texts above this script)")
    ap.add_argument("--terms", type=Path, help="file with the term table (default: SOURCES.md beside FILE)")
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
    terms = args.terms or args.file.resolve().parent / "SOURCES.md"
    rows = []
    if terms.is_file():
        rows = read_terms(terms, errors)
        check_terms(lines, rows, errors)
    else:
        errors.append(f"term table {terms} not found; pass --terms")

    names = {h["name"] for h in by_number.values()}
    for t in rows:
        for hname, label in t.variants:
            if hname not in names:
                errors.append(f"table: variant for {t.term} at unknown hexagram {hname!r}")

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
        hexagram = by_number[number]
        if kind == "白话":
            pairs = check_rendering(hexagram, body, block[0], errors)
            check_term_use(hexagram, pairs, rows, errors)
        else:
            check_note(f"{number} {name} {kind}", body, block[0], errors)
        check_voice(f"{number} {name} {kind}", kind, body, errors, image_name(hexagram))

    for e in errors:
        print(f"{args.file}:{e}")
    count = sum(1 for g in got if g in expected)
    print(f"{args.file}: hexagrams {first}-{last}, {count} of {len(expected)} blocks, "
          f"{len(errors)} problem(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
