#!/usr/bin/env python3
"""The difficulty curve: curve.py PLAYTEST [LEVEL|FROM-TO ...] [--seeds N] [--seed-from N], by default every level on
100 seeds from 5001, which the tuning never plays

Plays the levels with the bot and with the player models, JOBS levels side by side, then prints the first-try rates by
chapter as a table, the worst levels, and checks the figures that the levels are tuned to: the typical player's, the
careless player's and the bot's. A chapter that is only partly in the range is checked on its part. The sums of tries
hold for levels 1 to 180 in all: --save keeps the rates of a run in a file, and --load adds those of another range.
"""
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from level_file import load
from tune import CHAPTER_STARTS, MOST_SPARE, MOST_STEPS, parser_for, pick, rank

PLAYERS = ["bot", "typical", "careless"]
# The least that the typical player should win, by chapter, and at the start.
CHAPTER_MEANS = [0.7, 0.55, 0.45, 0.45, 0.35, 0.35, 0.35, 0.35]
SPECIAL_MEAN, SPECIAL_LEAST, BEGINNER_LEVELS, BEGINNER_RATE = 0.5, 0.4, 10, 0.9
LOWEST_RATE, LOWEST_BOT_RATE, LARGEST_FALL, MOST_TRIES = 0.2, 0.85, 0.3, 600
HARD_SHARE, FIRST_HARD = 0.1, 16
# What a hard level should give the typical player, both ends included; tune.py aims inside it.
HARD_BAND = (0.15, 0.35)
# The careless player: the least of any level, of one that is not hard, and the most tries in all.
CARELESS_LEAST, CARELESS_LOWEST, CARELESS_TRIES = 0.05, 0.1, 1500
LAST_LEVEL = 180


def play(playtest, name, player, seeds, seed_from):
    """The rate of first tries won, and the steps that the wins have left on average."""
    command = [playtest, "levels", name, "--seeds", str(seeds), "--seed-from", str(seed_from)]
    output = subprocess.run(command + ([] if player == "bot" else ["--player", player]), stdout=subprocess.PIPE,
                            text=True, check=False).stdout
    wins, plays, left = re.search(r"wins=(\d+)/(\d+) left=([\d.]+)", output).groups()
    return int(wins) / int(plays), float(left)


def group(name):
    return "special" if name[0] == "S" else str(sum(int(name) >= start for start in CHAPTER_STARTS))


def tries(rates, names):
    return sum(1 / max(rates[name], 1e-9) for name in names if name.isdigit() and name in rates)


def check(rates, spare, names, hard, steps):
    """The figures that miss their mark, for the levels in `names`; `rates` may know more."""
    typical, bot, careless = rates["typical"], rates["bot"], rates["careless"]
    faults = []
    for name in names:
        now, normal = typical[name], name not in hard
        if name.isdigit() and int(name) <= BEGINNER_LEVELS and now < BEGINNER_RATE:
            faults.append(f"level {name} is a beginner's, at {now:.0%}")
        if not normal and name.isdigit() and not HARD_BAND[0] <= now <= HARD_BAND[1]:
            faults.append(f"hard level {name} at {now:.0%}")
        if normal and now < (SPECIAL_LEAST if name[0] == "S" else LOWEST_RATE):
            faults.append(f"level {name} at {now:.0%}")
        if normal and bot[name] < LOWEST_BOT_RATE:
            faults.append(f"the bot wins level {name} at {bot[name]:.0%}")
        if careless[name] < (CARELESS_LOWEST if normal else CARELESS_LEAST):
            faults.append(f"the careless player wins level {name} at {careless[name]:.0%}")
        if steps[name] > MOST_STEPS:
            faults.append(f"level {name} has {steps[name]} steps")
        if spare[name] > MOST_SPARE:
            faults.append(f"the bot wins level {name} with {spare[name]:.1f} steps to spare")
        before = typical.get(str(int(name) - 1)) if name.isdigit() else None
        # Rounded: rates are counts of a hundred or so, and 0.79 - 0.49 comes out a hair over 0.3.
        if before is not None and normal and round(before - now, 9) > LARGEST_FALL:
            faults.append(f"level {name} falls from {before:.0%} to {now:.0%}")
    for key in sorted({group(name) for name in names}, key=lambda key: (key == "special", key)):
        members = [typical[name] for name in names if group(name) == key]
        least = SPECIAL_MEAN if key == "special" else CHAPTER_MEANS[int(key) - 1]
        if sum(members) / len(members) < least:
            faults.append(f"chapter {key} at {sum(members) / len(members):.0%}")
    hard_normal = [name for name in hard if name.isdigit()]
    if len(hard_normal) > HARD_SHARE * LAST_LEVEL or any(int(name) < FIRST_HARD for name in hard_normal):
        faults.append(f"hard levels: {', '.join(sorted(hard_normal, key=int))}")
    whole = [str(number) for number in range(1, LAST_LEVEL + 1)]
    if all(name in typical for name in whole):
        for player, most in [("typical", MOST_TRIES), ("careless", CARELESS_TRIES)]:
            if tries(rates[player], whole) > most:
                faults.append(f"the {player} player needs {tries(rates[player], whole):.0f} tries for 1-180")
    return faults


def main():
    parser = parser_for(__doc__, 100, 5001)
    parser.add_argument("--save", help="a file to keep the rates in")
    parser.add_argument("--load", action="append", default=[], help="the rates of another range, from --save")
    options = parser.parse_args()
    names = pick(options.levels)
    # The level before the first is played too, for the fall into it.
    before = str(int(names[0]) - 1) if names[0].isdigit() and names[0] != "1" and str(int(names[0]) - 1) not in names else None
    jobs = [(player, name) for player in PLAYERS for name in names] + ([("typical", before)] if before else [])
    with ThreadPoolExecutor(int(os.environ.get("JOBS", os.cpu_count()))) as pool:
        found = pool.map(lambda job: play(options.playtest, job[1], job[0], options.seeds, options.seed_from), jobs)
    rates, spare = {player: {} for player in PLAYERS}, {}
    for saved in options.load:
        for player, known in json.loads(open(saved).read()).items():
            rates[player].update(known)
    for (player, name), (value, left) in zip(jobs, found):
        rates[player][name] = value
        if player == "bot":
            spare[name] = left
    if options.save:
        with open(options.save, "w") as file:
            json.dump({player: {name: known[name] for name in names} for player, known in rates.items()}, file)

    levels = {name: load(name) for name in names}
    hard = {name for name, level in levels.items() if level["hardMode"] == 1}
    steps = {name: level["stepCount"] for name, level in levels.items()}
    print(f"seeds {options.seed_from} to {options.seed_from + options.seeds - 1}\n")
    print("| Levels | " + " | ".join(PLAYERS) + " |\n|---|" + "---|" * len(PLAYERS))
    for key in sorted({group(name) for name in names}, key=lambda key: (key == "special", key)):
        members = [name for name in names if group(name) == key]
        label = "special" if key == "special" else f"{members[0]}-{members[-1]}"
        means = [sum(rates[player][name] for name in members) / len(members) for player in PLAYERS]
        print(f"| {label} | " + " | ".join(f"{mean:.0%}" for mean in means) + " |")
    print()
    for player in PLAYERS:
        known = rates[player]
        worst = sorted(names, key=lambda name: known[name])[:6]
        print(f"{player}: tries for these {tries(known, names):.0f}, and for 1-180 "
              f"{tries(known, [str(n) for n in range(1, LAST_LEVEL + 1)]):.0f} (of the levels known); "
              f"under 20 %: {sum(known[name] < 0.2 for name in names)}, under 10 %: "
              f"{sum(known[name] < 0.1 for name in names)}; worst "
              + ", ".join(f"{name}{'*' if name in hard else ''} {known[name]:.0%}" for name in worst))
    most_spare = sorted(names, key=lambda name: -spare[name])[:6]
    print("most steps to spare for the bot: " + ", ".join(f"{name} {spare[name]:.1f} of {steps[name]}"
                                                            for name in most_spare))
    print("hard, for the typical player: " + ", ".join(f"{name} {rates['typical'][name]:.0%}"
                                                      for name in sorted(hard, key=rank)))
    faults = check(rates, spare, names, hard, steps)
    print("\n".join(faults) or "every figure holds")
    return not faults


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
