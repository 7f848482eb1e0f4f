#!/usr/bin/env python3
"""Draws boards side by side into one picture: sheet.py OUT.png LEVEL ...

A board takes about a second, so ask for a chapter at a time: sheet.py kelp.png $(seq 21 40)
"""
import json
import math
import re
import subprocess
import sys
import tempfile

from level_file import COLUMNS, LAYERS, ROOT, load

CELL, ROW, GAP, PER_LINE, ZOOM = 64, 55.4, 70, 10, 0.25
CATALOGUE_LISTS = ["cellDesigns", "secondCellDesigns", "thirdCellDesigns", "fourCellDesigns"]


def icons():
    """The sprite of every element, by layer and id."""
    catalogue = json.loads((ROOT / "assets/Config/LvCellConfig.json").read_text())
    return {(layer, design["name"]): design.get("icon") or design.get("iconHp1") or design["commonIcon"]["icon"]
            for layer, designs in zip(LAYERS, CATALOGUE_LISTS) for design in catalogue[designs]}


def inlined(sheet):
    """A sheet's contents with its name before every id: librsvg loses the local references of another file."""
    text = (ROOT / f"assets/Art/{sheet}.svg").read_text()
    return re.sub(r'(\bid="|href="#|url\(#)', rf"\1{sheet}-", text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")])


def draw_board(name, level, sprites):
    caption = f'{name}{" hard" * level["hardMode"]}: {level["stepCount"]}'
    parts = [f'<rect x="-10" y="-10" width="{COLUMNS * CELL + 20}" height="{level["_rowCount"] * ROW + 30}" fill="#153f8a"/>',
             f'<text y="-22" font-size="56" fill="#fff">{caption}</text>']
    for layer in LAYERS:
        for node in level[layer]:
            y, x = divmod(node["index"], COLUMNS)
            left, top = (x + y % 2 / 2) * CELL, y * ROW
            if node.get("rand"):
                parts.append(f'<circle cx="{left + CELL / 2}" cy="{top + CELL / 2}" r="29" fill="#9a8fc0"/>')
            else:
                href = sprites[layer, node["cellName"]].replace("/", "-")
                parts.append(f'<use href="#{href}" x="{left}" y="{top}" width="{CELL}" height="{CELL}"/>')
    return "".join(parts)


def main(out, *names):
    sprites, boards, top = icons(), [], 0
    pitch = COLUMNS * CELL + GAP
    for line in range(math.ceil(len(names) / PER_LINE)):
        levels = {name: load(name) for name in names[line * PER_LINE:][:PER_LINE]}
        top += 1.5 * GAP
        boards += [f'<g transform="translate({GAP / 2 + i * pitch} {top})">{draw_board(name, level, sprites)}</g>'
                   for i, (name, level) in enumerate(levels.items())]
        top += max(level["_rowCount"] for level in levels.values()) * ROW + 20
    with tempfile.NamedTemporaryFile("w", dir=ROOT / "assets/Art", suffix=".tmp") as page:
        art = "".join(map(inlined, {sprite.split("/")[0] for sprite in sprites.values()}))
        page.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{PER_LINE * pitch}" height="{top + GAP}">'
                   f'<defs>{art}</defs>{"".join(boards)}</svg>')
        page.flush()
        subprocess.run(["rsvg-convert", "-b", "#0a1245", "-z", str(ZOOM), page.name, "-o", out], check=True)


if __name__ == "__main__":
    main(*sys.argv[1:]) if len(sys.argv) > 2 else sys.exit(__doc__)
