#!/usr/bin/env python3
"""Sets the steps and the score goal of levels from the bot's play: tune.py PLAYTEST [LEVEL ...], by default all

The bot plays every level with steps to spare. The steps are then cut until it wins as often as the curve asks, and the score
goal is set so that its better wins earn the third star.
"""
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from math import ceil

from level_file import ROOT, all_names, load, save

SEEDS, PLENTY, STEP_SCORE = 20, 99, 2000
FEWEST_STEPS = 12
CHAPTER_STARTS = [1, 21, 41, 61, 81, 111, 141, 171]
CHAPTER_RATES = [0.9, 0.85, 0.8, 0.75, 0.7, 0.65, 0.6, 0.6]
HARD_RATE, RELIEF = 0.45, 0.15
# The first levels forgive a beginner: they give this many times the shots of the bot's worst play.
BEGINNER_LEVELS, BEGINNER_SLACK = 10, 1.4
# The chapter whose side goal is to win with steps in hand.
THRIFTY_LEVELS, THRIFT = range(81, 111), 2


def has_lesson(name):
    card = f"s_guid{name[1:]}" if name[0] == "S" else f"guid{name}"
    return (ROOT / f"assets/Prefabs/Canvas/BattleGuid/{card}.json").exists()


def wanted_rate(name, level):
    if level["hardMode"]:
        return HARD_RATE
    if has_lesson(name):
        return 0.95
    if name[0] == "S":
        return 0.8
    rate = CHAPTER_RATES[sum(int(name) >= start for start in CHAPTER_STARTS) - 1]
    follows_hard = int(name) > 1 and load(str(int(name) - 1))["hardMode"]
    return min(1, rate + RELIEF * follows_hard)


def steps_for(name, level, needs):
    if name.isdigit() and int(name) <= BEGINNER_LEVELS:
        return max(FEWEST_STEPS + 3, ceil(needs[-1] * BEGINNER_SLACK))

    def miss(steps):
        return abs(sum(need <= steps for need in needs) / len(needs) - wanted_rate(name, level))

    fewest = max(FEWEST_STEPS, needs[len(needs) // 4 - 1])
    if name.isdigit() and int(name) in THRIFTY_LEVELS:
        fewest = max(fewest, needs[0] + THRIFT)
    return min(range(fewest, PLENTY + 1), key=miss)


def tune(playtest, name):
    command = [playtest, "levels", name, "--seeds", str(SEEDS), "--steps", str(PLENTY), "--each"]
    output = subprocess.run(command, stdout=subprocess.PIPE, text=True, check=False).stdout
    wins = [tuple(map(int, found)) for found in re.findall(r"won=1 left=(\d+) score=(\d+) goal=(\d+)", output)]
    if len(wins) < SEEDS / 2:
        return f"{name}: only {len(wins)} wins with {PLENTY} steps"
    level = load(name)
    needs = sorted([PLENTY - left for left, _, _ in wins] + [PLENTY + 1] * (SEEDS - len(wins)))
    steps = steps_for(name, level, needs)
    spare = PLENTY - steps
    scores = sorted(score - spare * STEP_SCORE for left, score, _ in wins if left >= spare)
    board_score = wins[0][2] / level["scoreMul"]
    level.update(stepCount=steps, scoreMul=int(10 * scores[len(scores) * 6 // 10] / board_score) / 10)
    save(name, level)
    return f"{name}: steps={steps} wins={len(scores)}/{SEEDS} needs={needs[0]}/{needs[SEEDS // 2]}/{needs[-1]} scores={scores[0]}-{scores[-1]}"


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with ThreadPoolExecutor(int(os.environ.get("JOBS", os.cpu_count()))) as pool:
        for line in pool.map(lambda name: tune(sys.argv[1], name), sys.argv[2:] or all_names()):
            print(line, flush=True)
