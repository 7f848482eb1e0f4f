"""The level files and their hexagonal grid, for the scripts in this folder."""
import json
from itertools import groupby
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
COLUMNS = 11
COLOURS = ["red", "yellow", "green", "blue"]
LAYERS = ["_nodes", "_secondNodes", "_thirdNodes", "_fourNodes"]


def width(y):
    return COLUMNS - y % 2


def mirrored(pos):
    return width(pos[1]) - 1 - pos[0], pos[1]


def neighbours(pos):
    """The six places around one, by the names that chain arms have."""
    x, y = pos
    left = x - 1 + y % 2
    return {"L": (x - 1, y), "R": (x + 1, y), "LT": (left, y - 1), "RT": (left + 1, y - 1),
            "LB": (left, y + 1), "RB": (left + 1, y + 1)}


def path_of(name):
    """ "12" is a normal level, "S2" a special one, and anything else a file."""
    if name.isdigit():
        return ROOT / f"assets/Map/Lv/lv{name}.json"
    if name[0] == "S" and name[1:].isdigit():
        return ROOT / f"assets/Map/Special/lv{name[1:]}.json"
    return Path(name)


def all_names():
    def numbers(folder):
        return sorted(int(path.stem[2:]) for path in (ROOT / "assets/Map" / folder).glob("lv*.json"))

    return [str(n) for n in numbers("Lv")] + [f"S{n}" for n in numbers("Special")]


def load(name):
    return json.loads(path_of(name).read_text())


def save(name, level):
    """Writes one row of the board a line, so that a change reads well in a diff."""
    def compact(value):
        return json.dumps(value, separators=(",", ":"))

    def text(key, value):
        if key not in LAYERS or not value:
            return compact(value)
        rows = groupby(value, lambda node: node["index"] // COLUMNS)
        return "[\n" + ",\n".join("  " + ",".join(map(compact, row)) for _, row in rows) + "\n]"

    # Swapped in whole, because a bot may be reading the level meanwhile.
    draft = path_of(name).with_suffix(".tmp")
    draft.write_text("{\n" + ",\n".join(f'"{key}": {text(key, value)}' for key, value in level.items()) + "\n}\n")
    draft.replace(path_of(name))
