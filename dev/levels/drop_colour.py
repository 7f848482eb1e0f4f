#!/usr/bin/env python3
"""Takes a colour out of a level, for a board that needs fewer steps: drop_colour.py LEVEL COLOUR [SHARE | --patch K]

Every patch of that colour (its fish and magic balls too) takes the colour that borders it most, so that it joins a
neighbour into one wider patch, and the colour leaves the random bubbles, the gauges and the opening balls. The shape,
the obstacles and the goal stay. With a SHARE under 1 only that share of the patches goes, the lowest first: the
opening is wider while the colour stays, a smaller step than a whole colour. Tune the level afterwards.
"""
import argparse
from collections import Counter

from level_file import COLOURS, COLUMNS, load, neighbours, save


def colour_of(node):
    """The colour of a coloured bubble, fish or magic ball, and how to write another one in its place."""
    name = node.get("cellName", "")
    for colour in COLOURS:
        for form in (colour, "fish" + colour.title(), colour + "MB"):
            if name == form:
                return colour, form.replace(colour, "{}").replace(colour.title(), "{T}")
    return None, None


def patches_of(colours, gone):
    left, found = [pos for pos, colour in colours.items() if colour == gone], []
    while left:
        patch = [left[0]]
        for pos in patch:
            patch += [near for near in neighbours(pos).values() if colours.get(near) == gone and near not in patch]
        found.append(patch)
        left = [pos for pos in left if pos not in patch]
    return found


def drop(level, gone, share=1.0, only=None):
    nodes = {(node["index"] % COLUMNS, node["index"] // COLUMNS): node for node in level["_nodes"]}
    colours = {pos: colour_of(node)[0] for pos, node in nodes.items()}
    used = Counter(colour for colour in colours.values() if colour and colour != gone)
    patches = sorted(patches_of(colours, gone), key=lambda patch: -sum(y for _, y in patch) / len(patch))
    for patch in patches[:round(share * len(patches))] if only is None else patches[only:only + 1]:
        touching = Counter(colours.get(near) for pos in patch for near in neighbours(pos).values())
        choices = [colour for colour in COLOURS if colour != gone]
        new = max(choices, key=lambda colour: (touching[colour], -used[colour]))
        for pos in patch:
            _, form = colour_of(nodes[pos])
            nodes[pos]["cellName"] = form.replace("{T}", new.title()).replace("{}", new)
            colours[pos] = new
            used[new] += 1
    if gone in colours.values():
        return level
    index = COLOURS.index(gone)
    level["primitCells"] = [cell for cell in level["primitCells"] if cell["colorType"] != index]
    level["magicBalls"] = [gauge for gauge in level["magicBalls"] if gauge["colorType"] != index]
    level["shootOrders"] = [colour for colour in level["shootOrders"] if colour != index]
    return level


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("level")
    parser.add_argument("colour", choices=COLOURS)
    parser.add_argument("share", nargs="?", type=float, default=1.0)
    parser.add_argument("--patch", type=int, help="only this patch, 0 the lowest")
    options = parser.parse_args()
    save(options.level, drop(load(options.level), options.colour, options.share, options.patch))
