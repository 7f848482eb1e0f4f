#!/usr/bin/env python3
"""Sets the steps and the score goal of levels from the bot's play: tune.py PLAYTEST [LEVEL ...], by default all

Steps are added or taken, one at a time, until the bot wins as often as the curve asks. The score goal is then set so that
its better wins earn the third star.
"""
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from level_file import ROOT, all_names, load, save

SEEDS = 20
FEWEST_STEPS, MOST_STEPS = 12, 60
CHAPTER_STARTS = [1, 21, 41, 61, 81, 111, 141, 171]
CHAPTER_RATES = [0.86, 0.86, 0.83, 0.8, 0.76, 0.7, 0.65, 0.62]
HARD_RATE, LESSON_RATE, RELIEF = 0.375, 0.92, 0.12
HARD_RATES = (0.25, 0.5)
# These keep their steps, which are many more than the bot needs: they must forgive a beginner.
BEGINNER_LEVELS = 10


def has_lesson(name):
    card = f"s_guid{name[1:]}" if name[0] == "S" else f"guid{name}"
    return (ROOT / f"assets/Prefabs/Canvas/BattleGuid/{card}.json").exists()


def wanted_rate(name, level):
    if level["hardMode"]:
        return HARD_RATE
    if has_lesson(name):
        return LESSON_RATE
    if name[0] == "S":
        return 0.8
    rate = CHAPTER_RATES[sum(int(name) >= start for start in CHAPTER_STARTS) - 1]
    follows_hard = int(name) > 1 and load(str(int(name) - 1))["hardMode"]
    return min(1, rate + RELIEF * follows_hard)


def play(playtest, name, steps):
    """The score and the score goal of every win."""
    command = [playtest, "levels", name, "--seeds", str(SEEDS), "--steps", str(steps), "--each"]
    output = subprocess.run(command, stdout=subprocess.PIPE, text=True, check=False).stdout
    return sorted((int(score), int(goal)) for score, goal in re.findall(r"won=1 left=\d+ score=(\d+) goal=(\d+)", output))


def tune(playtest, name):
    level = load(name)
    steps, wanted = level["stepCount"], wanted_rate(name, level)
    wins = {steps: play(playtest, name, steps)}

    def excess(tried):
        return len(wins[tried]) / SEEDS - wanted

    def miss(tried):
        out_of_bounds = level["hardMode"] and not HARD_RATES[0] <= len(wins[tried]) / SEEDS <= HARD_RATES[1]
        return out_of_bounds, abs(excess(tried))

    way = -1 if excess(steps) > 0 else 1
    fixed = name.isdigit() and int(name) <= BEGINNER_LEVELS
    while not fixed and -way * excess(steps) > 1 / SEEDS and FEWEST_STEPS <= steps + way <= MOST_STEPS:
        steps += way
        wins[steps] = play(playtest, name, steps)

    steps = min(wins, key=miss)
    if not wins[steps]:
        return f"{name}: never won"
    score, goal = wins[steps][len(wins[steps]) * 6 // 10]
    level.update(stepCount=steps, scoreMul=int(10 * level["scoreMul"] * score / goal) / 10)
    save(name, level)
    return f"{name}: steps={steps} wins={len(wins[steps])}/{SEEDS}"


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with ThreadPoolExecutor(int(os.environ.get("JOBS", os.cpu_count()))) as pool:
        for line in pool.map(lambda name: tune(sys.argv[1], name), sys.argv[2:] or all_names()):
            print(line, flush=True)
