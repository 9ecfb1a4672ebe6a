#!/usr/bin/env python3
"""Draws the small pictograms of the main window.

One per method tab (resources/icons/tabs/<record file stem>.png) and the two
sex marks of the record lists (resources/icons/records/male.png, female.png).
Each is written as an SVG source beside its PNG and rendered at 32 x 32 with
rsvg-convert (Debian: librsvg2-bin). Every shape sits on even coordinates of
the 32-unit grid, so halving the picture to 16 x 16 keeps edges on whole
pixels and the icons stay crisp at both sizes.

    tools/make_pictograms.py [REPO_ROOT] [--check]

With --check nothing is written: the SVG sources must equal what the script
draws, and every PNG must exist as a 32 x 32 picture.
"""
import math
import pathlib
import struct
import subprocess
import sys

SIZE = 32

INK = "#2b2b2b"
RED = "#b8322a"
BROWN = "#6b4423"
PURPLE = "#6a2c91"
LILAC = "#e6d8f0"
BLUE = "#1f4e9c"
SKY = "#dbe7f7"
GREEN = "#2e7d32"
GOLD = "#d9a21b"
GOLD_DARK = "#8a6208"
PAPER = "#fbf6e9"
PINK = "#c2185b"


def star(cx, cy, outer, inner, colour):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.radians(-90 + 36 * k)
        points.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return f'<polygon points="{" ".join(points)}" fill="{colour}"/>'


def bazi():
    # Four pillars: a stem block over a branch block in each column.
    parts = []
    for x in (2, 10, 18, 26):
        parts.append(f'<rect x="{x}" y="2" width="4" height="12" fill="{RED}"/>')
        parts.append(f'<rect x="{x}" y="16" width="4" height="14" fill="{BROWN}"/>')
    parts.append(f'<rect x="0" y="30" width="32" height="2" fill="{INK}"/>')
    return parts


def ziwei():
    # Twelve palaces around an open centre that holds the purple star. The
    # lines are filled rectangles on even coordinates, crisp at 16 pixels.
    bars = [(0, 0, 32, 2), (0, 30, 32, 2), (0, 0, 2, 32), (30, 0, 2, 32),
            (8, 0, 2, 32), (22, 0, 2, 32), (0, 8, 32, 2), (0, 22, 32, 2),
            (16, 0, 2, 8), (16, 24, 2, 8), (0, 16, 8, 2), (24, 16, 8, 2)]
    parts = [f'<rect x="0" y="0" width="32" height="32" fill="{PAPER}"/>',
             f'<rect x="10" y="10" width="12" height="12" fill="{LILAC}"/>']
    parts += [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{PURPLE}"/>' for x, y, w, h in bars]
    parts.append(star(16, 16.6, 6, 2.5, PURPLE))
    return parts


def xming():
    # A round star map: rings, twelve palace spokes and a few bodies.
    parts = [
        f'<circle cx="16" cy="16" r="15" fill="{SKY}" stroke="{BLUE}" stroke-width="2"/>',
        f'<circle cx="16" cy="16" r="5" fill="#ffffff" stroke="{BLUE}" stroke-width="2"/>',
    ]
    spokes = []
    for k in range(12):
        a = math.radians(30 * k)
        spokes.append(f"M{16 + 6 * math.cos(a):.2f} {16 + 6 * math.sin(a):.2f}"
                      f"L{16 + 14 * math.cos(a):.2f} {16 + 14 * math.sin(a):.2f}")
    parts.insert(1, f'<path d="{"".join(spokes)}" stroke="{BLUE}" stroke-width="1" fill="none"/>')
    for angle, radius, colour in ((-60, 10, RED), (50, 10, GOLD_DARK), (160, 10, GREEN)):
        a = math.radians(angle)
        parts.append(f'<circle cx="{16 + radius * math.cos(a):.2f}" cy="{16 + radius * math.sin(a):.2f}" '
                     f'r="2.5" fill="{colour}"/>')
    return parts


def liuyao():
    # Six lines, top first: 既济, alternating broken and whole. Six lines
    # with gaps fit 16 pixels only one pixel thick: 2 units here, 4 apart.
    parts = []
    for i, solid in enumerate((0, 1, 0, 1, 0, 1)):
        y = 6 * i
        colour = RED if i == 3 else INK  # the moving line
        if solid:
            parts.append(f'<rect x="2" y="{y}" width="28" height="2" fill="{colour}"/>')
        else:
            parts.append(f'<rect x="2" y="{y}" width="12" height="2" fill="{colour}"/>')
            parts.append(f'<rect x="18" y="{y}" width="12" height="2" fill="{colour}"/>')
    return parts


def qimen():
    # The nine palaces of the Luo diagram, the centre palace filled.
    return [
        f'<rect x="1" y="1" width="30" height="30" fill="{PAPER}" stroke="{GREEN}" stroke-width="2"/>',
        f'<rect x="12" y="12" width="8" height="8" fill="{GREEN}"/>',
        f'<path d="M11 2V30M21 2V30M2 11H30M2 21H30" stroke="{GREEN}" stroke-width="2" fill="none"/>',
        f'<circle cx="6" cy="6" r="2" fill="{RED}"/>',
        f'<circle cx="26" cy="26" r="2" fill="{INK}"/>',
    ]


def jkj():
    # A golden seal: handle over a square seal face with a carved mark.
    return [
        f'<rect x="12" y="2" width="8" height="8" rx="2" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>',
        f'<rect x="8" y="10" width="16" height="4" fill="{GOLD_DARK}"/>',
        f'<rect x="3" y="15" width="26" height="14" rx="2" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>',
        f'<path d="M10 19H22M16 19V26M11 26H21" stroke="{RED}" stroke-width="2" fill="none"/>',
    ]


def liuren():
    # The plate: a round heaven plate turning on the square earth plate.
    parts = [
        f'<rect x="1" y="1" width="30" height="30" fill="{PAPER}" stroke="{BROWN}" stroke-width="2"/>',
        f'<circle cx="16" cy="16" r="11" fill="#f3e3c0" stroke="{BROWN}" stroke-width="2"/>',
        f'<circle cx="16" cy="16" r="3" fill="{RED}"/>',
    ]
    ticks = []
    for k in range(12):
        a = math.radians(30 * k + 15)
        ticks.append(f"M{16 + 6 * math.cos(a):.2f} {16 + 6 * math.sin(a):.2f}"
                     f"L{16 + 10 * math.cos(a):.2f} {16 + 10 * math.sin(a):.2f}")
    parts.append(f'<path d="{"".join(ticks)}" stroke="{BROWN}" stroke-width="1" fill="none"/>')
    # The handle of the dipper points from the centre.
    parts.append(f'<path d="M16 16L25 7" stroke="{RED}" stroke-width="2" fill="none"/>')
    return parts


def bust(colour, long_hair):
    # Head and shoulders; the female mark has hair falling to the shoulders.
    parts = []
    if long_hair:
        parts.append(f'<path d="M7 20C6 8 9 2 16 2C23 2 26 8 25 20Z" fill="{colour}" opacity="0.55"/>')
    parts.append(f'<circle cx="16" cy="10" r="7" fill="{colour}"/>')
    parts.append(f'<path d="M2 30C2 22 8 18 16 18C24 18 30 22 30 30Z" fill="{colour}"/>')
    return parts


def male():
    return bust(BLUE, False)


def female():
    return bust(PINK, True)


PICTOGRAMS = {
    "tabs/bazi": bazi,
    "tabs/ziwei": ziwei,
    "tabs/xming": xming,
    "tabs/liuyao": liuyao,
    "tabs/qimen": qimen,
    "tabs/jkj": jkj,
    "tabs/liuren": liuren,
    "records/male": male,
    "records/female": female,
}


def svg(name, parts):
    body = "\n  ".join(parts)
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<!-- Lumora pictogram "{name}"; generated by tools/make_pictograms.py -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">\n  {body}\n</svg>\n')


def png_size(path):
    data = path.read_bytes()[:24]
    if len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent)
    out = root / "resources" / "icons"
    problems = []
    for name, draw in PICTOGRAMS.items():
        source = out / f"{name}.svg"
        target = out / f"{name}.png"
        text = svg(name, draw())
        if check:
            if not source.exists() or source.read_text(encoding="utf-8") != text:
                problems.append(f"{source} differs from what the script draws")
            if png_size(target) != (SIZE, SIZE):
                problems.append(f"{target} is missing or not {SIZE} x {SIZE}")
            continue
        source.parent.mkdir(parents=True, exist_ok=True)
        source.write_text(text, encoding="utf-8")
        subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), "-o", str(target), str(source)],
                       check=True)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        sys.exit(1)
    print(f"{'checked' if check else 'wrote'} {len(PICTOGRAMS)} pictograms under {out}")


if __name__ == "__main__":
    main()
