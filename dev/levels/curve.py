#!/usr/bin/env python3
"""The difficulty curve: curve.py PLAYTEST [SEEDS], 40 by default

Plays every level with the bot and with both player models, JOBS levels side by side, then prints the first-try rates
by chapter as a table and checks the typical player's figures that the levels are tuned to.
"""
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from level_file import all_names, load
from tune import CHAPTER_STARTS, HARD_RATES

PLAYERS = ["bot", "mild", "typical"]
# The least that the typical player should win, by chapter, and at the start.
CHAPTER_MEANS = [0.7, 0.55, 0.45, 0.45, 0.35, 0.35, 0.35, 0.35]
SPECIAL_MEAN, BEGINNER_LEVELS, BEGINNER_RATE = 0.5, 10, 0.9
LOWEST_RATE, LOWEST_BOT_RATE, LARGEST_FALL, MOST_TRIES = 0.2, 0.85, 0.3, 600
HARD_SHARE, FIRST_HARD = 0.1, 16


def rate(playtest, name, player, seeds):
    command = [playtest, "levels", name, "--seeds", str(seeds)] + ([] if player == "bot" else ["--player", player])
    output = subprocess.run(command, stdout=subprocess.PIPE, text=True, check=False).stdout
    wins, plays = map(int, re.search(r"wins=(\d+)/(\d+)", output).groups())
    return wins / plays


def rank(name):
    return name[0] == "S", int(name.lstrip("S"))


def group(name):
    return "special" if name[0] == "S" else str(sum(int(name) >= start for start in CHAPTER_STARTS))


def check(rates, hard):
    """The typical player's figures that miss their mark."""
    typical, bot = rates["typical"], rates["bot"]
    normal = [name for name in typical if name.isdigit()]
    faults = []
    for name in normal:
        number, now = int(name), typical[name]
        if number <= BEGINNER_LEVELS and now < BEGINNER_RATE:
            faults.append(f"level {name} is a beginner's, at {now:.0%}")
        if name in hard and not HARD_RATES[0] - 0.02 <= now <= HARD_RATES[1] + 0.02:
            faults.append(f"hard level {name} at {now:.0%}")
        if name not in hard and now < LOWEST_RATE:
            faults.append(f"level {name} at {now:.0%}")
        if name not in hard and bot[name] < LOWEST_BOT_RATE:
            faults.append(f"the bot wins level {name} at {bot[name]:.0%}")
        before = typical.get(str(number - 1))
        if before is not None and name not in hard and before - now > LARGEST_FALL:
            faults.append(f"level {name} falls from {before:.0%} to {now:.0%}")
    for chapter, least in enumerate(CHAPTER_MEANS + [SPECIAL_MEAN], 1):
        members = [typical[name] for name in typical if group(name) == (str(chapter) if chapter <= 8 else "special")]
        if members and sum(members) / len(members) < least:
            faults.append(f"chapter {chapter if chapter <= 8 else 'special'} at {sum(members) / len(members):.0%}")
    hard_normal = [name for name in hard if name.isdigit()]
    if len(hard_normal) > HARD_SHARE * len(normal) or any(int(name) < FIRST_HARD for name in hard_normal):
        faults.append(f"hard levels: {', '.join(sorted(hard_normal, key=int))}")
    tries = sum(1 / max(typical[name], 1e-9) for name in normal)
    if tries > MOST_TRIES:
        faults.append(f"{tries:.0f} tries in all")
    return tries, faults


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    playtest, seeds = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 40
    names = all_names()
    hard = {name for name in names if load(name)["hardMode"] == 1}
    jobs = [(player, name) for player in PLAYERS for name in names]
    with ThreadPoolExecutor(int(os.environ.get("JOBS", os.cpu_count()))) as pool:
        found = pool.map(lambda job: rate(playtest, job[1], job[0], seeds), jobs)
    rates = {player: {} for player in PLAYERS}
    for (player, name), value in zip(jobs, found):
        rates[player][name] = value

    print("| Levels | " + " | ".join(PLAYERS) + " |\n|---|" + "---|" * len(PLAYERS))
    for key in sorted({group(name) for name in names}, key=lambda key: (key == "special", key)):
        members = [name for name in names if group(name) == key]
        label = "special" if key == "special" else f"{members[0]}-{members[-1]}"
        means = [sum(rates[player][name] for name in members) / len(members) for player in PLAYERS]
        print(f"| {label} | " + " | ".join(f"{mean:.0%}" for mean in means) + " |")
    for player in PLAYERS:
        tries = sum(1 / max(rates[player][name], 1e-9) for name in names if name.isdigit())
        low = sum(rates[player][name] < LOWEST_RATE for name in names)
        print(f"{player}: tries for 1-180 {tries:.0f}, levels under 20 %: {low}")
    typical = rates["typical"]
    print("hard, for the typical player: " + ", ".join(f"{name} {typical[name]:.0%}" for name in sorted(hard, key=rank)))
    tries, faults = check(rates, hard)
    print("\n".join(faults) or "every figure holds")
    return not faults


if __name__ == "__main__":
    sys.exit(0 if main() else 1)
