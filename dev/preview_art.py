#!/usr/bin/env python3
"""Draws every sprite of an art sheet, framed and named, into one picture: preview_art.py SHEET OUT.png [ZOOM]"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ART = Path(__file__).resolve().parent.parent / "assets/Art"
WIDTH, GAP = 1600, 24


def main(sheet, out, zoom="1"):
    text = (ART / f"{Path(sheet).stem}.svg").read_text()
    cells, x, y, row_height = [], GAP, GAP, 0
    for tag in re.findall(r"<symbol\b[^>]*\bviewBox[^>]*>", text):
        name = re.search(r'\bid="([^"]*)"', tag)[1]
        width, height = (float(n) * float(zoom) for n in re.search(r'viewBox="([^"]*)"', tag)[1].split()[2:])
        if x + width > WIDTH and x > GAP:
            x, y, row_height = GAP, y + row_height + 2 * GAP, 0
        box = f'x="{x}" y="{y}" width="{width}" height="{height}"'
        cells.append(f'<rect {box} fill="#0d5688" stroke="#4d86b8"/><svg {box}><use href="#{name}" width="{width}" '
                     f'height="{height}"/></svg><text x="{x}" y="{y + height + 15}" font-size="13" fill="#fff">{name}</text>')
        x, row_height = x + max(width, 8 * len(name)) + GAP, max(row_height, height)
    body = text[re.search(r"<svg\b[^>]*>", text).end():text.rindex("</svg>")]
    with tempfile.NamedTemporaryFile("w", dir=ART, suffix=".tmp") as page:
        page.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{y + row_height + 2 * GAP}" '
                   f'stroke-linecap="round" stroke-linejoin="round">{body}{"".join(cells)}</svg>')
        page.flush()
        subprocess.run(["rsvg-convert", "-b", "#153f8a", page.name, "-o", out], check=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
