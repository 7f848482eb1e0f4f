#!/usr/bin/env python3
"""Turns sketches into level files: compose.py < SKETCHES

A quick way to a first draft. The level file is the source from then on, and the editor changes it.
A sketch is a heading and its rows, and an empty line ends it:

    12 paint=argyle colours=3 gauges=red:8,blue:6! opening=red,blue stepCount=20 hardMode=1
    oFoooo ooooF rrooo ...

The name is a level number, S and a number for a special level, or a path. "!" pre-fills a gauge, `random` is the share of
painted bubbles left to chance, and any other setting is a field of the level. A row of up to six marks is the left half, ending
at the middle, and is mirrored; a longer one is the whole row. The marks:

    .  nothing      o  a painted bubble     r y g b  a bubble of that colour     ?  a random bubble
    F  a painted fish     R Y G B  a fish of that colour     E e  the escape fish's route, in the left or the right half
and those of CELLS, OVERLAYS and CHAINS below.
"""
import random
import sys
from collections import Counter

from level_file import COLOURS, COLUMNS, LAYERS, load, mirrored, neighbours, path_of, save, width

# mark: (element, hp)
CELLS = {"c": ("cloud", 1), "a": ("air", 1), "*": ("BowieCell", 1), "I": ("ironBall", 1), "w": ("seaweed", 1),
         "x": ("spikedBall", 1), "k": ("cloneBall", 1), "v": ("airConverter", 1), "E": ("EscapeFish", 1),
         ">": ("laserRight", 1), "<": ("laserLeft", 1), "/": ("laserRightTop", 1), "\\": ("laserLeftTop", 1),
         "L": ("laserRightBottom", 2), "j": ("laserLeftBottom", 3),
         "-": ("rebound", 1), "(": ("reboundRising", 1), ")": ("reboundFalling", 1),
         "T": ("turnplate", 3), "U": ("turnplate2", 3), "V": ("turnplate3", 3)}
# mark: (layer, element, hp), on a painted bubble
OVERLAYS = {"i": (2, "iceBall", 1), "h": (2, "GhostBoom", 1), "s": (2, "shell", 2), "S": (2, "shell", 1),
            "n": (2, "randomBall", 1), "+": (2, "step", 3), "_": (2, "step", -2), "t": (2, "bat", 1), "$": (2, "gold", 1),
            "f": (3, "iceBallnew", 1), "l": (3, "lightPoint", 1), "z": (3, "shell", 2), "Z": (3, "shell", 1),
            "u": (4, "bat", 1), "A": (4, "holdAnchor", 1)}
# layer: (head, pieces)
CHAINS = {2: ("H", "=W"), 3: ("N", "~")}
# A fish under an overlay, and the mark of that overlay.
COVERED_FISH = {"J": "i", "P": "f", "Q": "z", "D": "u", "W": "="}
MAGIC_BALL = "M"
FLIPPED = dict(zip("></\\Lj()Ee", "<>\\/jL)(eE"))
FIXED = dict(zip("rygb", COLOURS))

# Which patch a place belongs to, from its distance to the middle in half cells and its row.
PAINTS = {
    "argyle": lambda d, y: ((d + y + 1) // 4, (d - y + 1) // 4),
    "triangles": lambda d, y: (y // 2, (d + 3 * (y // 2) + 1 - y % 2) // 3),
    "bricks": lambda d, y: (y, (d + 3 + 3 * (y % 2)) // 7),
    "columns": lambda d, y: (d // 2, (y + 2 * (d // 2 % 2)) // 4),
    "chevrons": lambda d, y: ((d + y) // 2, (d + 3 * ((d + y) // 2 % 2)) // 5),
    "arches": lambda d, y: ((y - d) // 2, (d + 3 * ((y - d) // 2 % 2)) // 5),
    "petals": lambda d, y: ((y + 1 + 2 * ((d + 2) // 4 % 2)) // 3, (d + 2) // 4),
}


def read_marks(rows):
    marks = {}
    for y, row in enumerate(rows):
        if len(row) <= 6:
            half = row.rjust(6 - y % 2, ".")
            row = half + "".join(FLIPPED.get(mark, mark) for mark in reversed(half[:5]))
        if len(row) != width(y):
            raise ValueError(f"row {y} is {len(row)} wide")
        marks.update({(x, y): mark.replace("e", "o") for x, mark in enumerate(row) if mark != "."})
    return marks


def flood(seeds, accepts):
    found = list(seeds)
    for pos in found:
        found += [near for near in neighbours(pos).values() if near not in found and accepts(near)]
    return found


def cut_patches(places, paint, chance):
    """Splits the places into small connected patches, by a pattern or else at random."""
    def key(pos):
        return PAINTS[paint](abs(2 * pos[0] + pos[1] % 2 - 10), pos[1]) if paint in PAINTS else 0

    free, patches = set(places), []
    for pos in sorted(places, key=lambda p: (-p[1], -p[0])):
        if pos in free:
            patch = flood([pos], lambda near: near in free and key(near) == key(pos))
            patches.append(patch if paint in PAINTS else patch[:chance.randint(3, 5)])
            free -= set(patches[-1])
    return patches


def paint_board(marks, settings, chance):
    """The colour of every coloured place; None is a random bubble. Painted patches are mirrored."""
    colours = {pos: FIXED[mark.lower()] for pos, mark in marks.items() if mark.lower() in FIXED}
    palette = palette_of(marks, settings, chance)
    painted = {pos for pos, mark in marks.items() if pos not in colours and mark not in CELLS}
    left_half = {min(pos, mirrored(pos)) for pos in painted}
    for patch in cut_patches(left_half, settings.get("paint"), chance):
        places = [pos for pos in {*patch, *map(mirrored, patch)} if pos in painted]
        touching = Counter(colours.get(near) for pos in places for near in neighbours(pos).values())
        used = Counter(colours.values())
        if len(patch) == 1 and any(touching[c] for c in palette):
            colour = max(palette, key=lambda c: touching[c])
        else:
            colour = min(palette, key=lambda c: (touching[c], used[c]))
        left_to_chance = chance.random() < float(settings.get("random", 0))
        for pos in places:
            colours[pos] = None if marks[pos] == "?" or (left_to_chance and marks[pos] == "o") else colour
    return colours, palette


def palette_of(marks, settings, chance):
    wanted = [FIXED[mark.lower()] for mark in marks.values() if mark.lower() in FIXED]
    wanted += [gauge.split(":")[0] for gauge in listed(settings, "gauges")] + listed(settings, "opening")
    spare = [colour for colour in chance.sample(COLOURS, 4) if colour not in wanted]
    return sorted({*wanted, *spare[:max(0, int(settings.get("colours", 4)) - len(set(wanted)))]}, key=COLOURS.index)


def link_chains(marks, head, pieces):
    """Grows every figure outward from its head, with at most two arms on a piece."""
    arms = {pos: set() for pos, mark in marks.items() if mark == head}
    reached = list(arms)
    for pos in reached:
        for near in neighbours(pos).values():
            if marks.get(near, ".") in pieces and near not in arms and len(arms[pos]) < 2:
                arms[pos].add(near)
                arms[near] = {pos}
                reached.append(near)
    return {pos: "_".join(["chainHead" if marks[pos] == head else "chain"] +
                          [arm for arm, near in neighbours(pos).items() if near in arms[pos]]) for pos in arms if arms[pos]}


def base_cell(pos, mark, colour):
    if mark in CELLS:
        name, hp = CELLS[mark]
        turns_the_other_way = name.startswith("turnplate") and pos > mirrored(pos)
        return {"cellName": name, "hp": 1 if turns_the_other_way else hp}
    if colour is None:
        return {"rand": True}
    if mark in "FRYGB" or mark in COVERED_FISH:
        return {"cellName": "fish" + colour.title()}
    return {"cellName": colour + "MB" if mark == MAGIC_BALL else colour}


def listed(settings, key):
    return settings[key].split(",") if key in settings else []


def compose(name, settings, rows):
    marks = read_marks(rows)
    colours, palette = paint_board(marks, settings, random.Random(settings.get("seed", name)))
    layers = {1: {pos: base_cell(pos, mark, colours.get(pos)) for pos, mark in marks.items()}, 2: {}, 3: {}, 4: {}}
    for pos, mark in marks.items():
        if overlay := OVERLAYS.get(COVERED_FISH.get(mark, mark)):
            layers[overlay[0]][pos] = {"cellName": overlay[1], "hp": overlay[2]}
    for layer, (head, pieces) in CHAINS.items():
        layers[layer].update({pos: {"cellName": piece, "hp": 1} for pos, piece in link_chains(marks, head, pieces).items()})

    tuned = load(name) if path_of(name).exists() else {}
    level = {"stepCount": tuned.get("stepCount", 30), "scoreMul": tuned.get("scoreMul", 4), "glueMul": 0,
             "_rowCount": max(y for _, y in marks) + 1, "lvType": int("E" in marks.values()), "hardMode": 0, "fishType": 0}
    level.update({key: int(value) for key, value in settings.items() if key in level})
    level["primitCells"] = [{"weight": 1, "colorType": COLOURS.index(colour)} for colour in palette]
    level["magicBalls"] = [{"count": int(count.rstrip("!")), "preFill": count.endswith("!"), "colorType": COLOURS.index(colour)}
                           for colour, count in (gauge.split(":") for gauge in listed(settings, "gauges"))]
    level["shootOrders"] = [COLOURS.index(colour) for colour in listed(settings, "opening")]
    for key, nodes in zip(LAYERS, layers.values()):
        level[key] = sorted(({"index": x + COLUMNS * y, **node} for (x, y), node in nodes.items()), key=lambda n: n["index"])
    return level


if __name__ == "__main__":
    for sketch in sys.stdin.read().strip().split("\n\n"):
        heading, _, board = sketch.partition("\n")
        level_name, *pairs = heading.split()
        save(level_name, compose(level_name, dict(pair.split("=") for pair in pairs), board.split()))
