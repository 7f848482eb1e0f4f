#!/usr/bin/env python3
"""Sets the steps and the score goal of levels from how people play: tune.py PLAYTEST [LEVEL ...], by default all

The typical player model (`playtest levels --player typical`) sets the steps: they are added or taken until its first
tries are won about as often as the curve below asks. The bot must then still win nearly every level that is not
hard, or more steps are given. The score goal is set last, so that the better of the typical player's wins earn the
third star. Set JOBS to the number of levels tuned side by side.
"""
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from level_file import ROOT, all_names, load, save

SEEDS = 40
FEWEST_STEPS, MOST_STEPS = 12, 60
CHAPTER_STARTS = [1, 21, 41, 61, 81, 111, 141, 171]
# What the typical player should win at the first try, by chapter.
CHAPTER_RATES = [0.72, 0.62, 0.54, 0.52, 0.46, 0.45, 0.45, 0.45]
SPECIAL_RATE, LESSON_BONUS, RELIEF = 0.62, 0.06, 0.1
HARD_RATE, HARD_RATES = 0.25, (0.17, 0.33)
# The lowest rate of a level that is not hard, and the bot's.
LOWEST_RATE, LOWEST_BOT_RATE = 0.3, 0.875
# These keep their steps, which are many more than anyone needs, unless the typical player loses them too often.
BEGINNER_LEVELS, BEGINNER_RATE = 10, 0.92
# The first level after the beginners' must not fall far below them.
FIRST_LEVEL_RATE = 0.76


def has_lesson(name):
    card = f"s_guid{name[1:]}" if name[0] == "S" else f"guid{name}"
    return (ROOT / f"assets/Prefabs/Canvas/BattleGuid/{card}.json").exists()


def wanted_rate(name, level):
    if level["hardMode"]:
        return HARD_RATE
    if name[0] == "S":
        return SPECIAL_RATE
    number = int(name)
    if number <= BEGINNER_LEVELS:
        return BEGINNER_RATE
    if number == BEGINNER_LEVELS + 1:
        return FIRST_LEVEL_RATE
    rate = CHAPTER_RATES[sum(number >= start for start in CHAPTER_STARTS) - 1]
    follows_hard = number > 1 and load(str(number - 1))["hardMode"]
    return min(1, rate + RELIEF * follows_hard + LESSON_BONUS * has_lesson(name))


def play(playtest, name, steps, player):
    """The score and the score goal of every win."""
    command = [playtest, "levels", name, "--seeds", str(SEEDS), "--steps", str(steps), "--each"]
    if player:
        command += ["--player", player]
    output = subprocess.run(command, stdout=subprocess.PIPE, text=True, check=False).stdout
    return sorted((int(score), int(goal)) for score, goal in re.findall(r"won=1 left=\d+ score=(\d+) goal=(\d+)", output))


def tune(playtest, name):
    level = load(name)
    wanted, hard = wanted_rate(name, level), level["hardMode"] == 1
    lowest = HARD_RATES[0] if hard else max(LOWEST_RATE, wanted - 0.08)
    wins = {}

    def rate(steps):
        if steps not in wins:
            wins[steps] = play(playtest, name, steps, "typical")
        return len(wins[steps]) / SEEDS

    steps = level["stepCount"]
    fixed = name.isdigit() and int(name) <= BEGINNER_LEVELS and rate(steps) >= wanted
    if not fixed:
        # Rates climb with the steps: find the fewest steps that reach the lowest rate, then the nearest to the wish.
        while rate(steps) < lowest and steps < MOST_STEPS:
            steps = min(MOST_STEPS, steps + 2)
        while steps > FEWEST_STEPS and rate(steps - 1) >= lowest:
            steps -= 1
        while steps < MOST_STEPS and abs(rate(steps + 1) - wanted) < abs(rate(steps) - wanted):
            steps += 1
        if hard:
            while steps > FEWEST_STEPS and rate(steps) > HARD_RATES[1] and rate(steps - 1) >= HARD_RATES[0]:
                steps -= 1
    bot = len(play(playtest, name, steps, None)) / SEEDS
    while not hard and bot < LOWEST_BOT_RATE and steps < MOST_STEPS:
        steps += 1
        bot = len(play(playtest, name, steps, None)) / SEEDS

    if not rate(steps):
        return f"{name}: never won"
    score, goal = wins[steps][len(wins[steps]) * 6 // 10]
    level.update(stepCount=steps, scoreMul=int(10 * level["scoreMul"] * score / goal) / 10)
    save(name, level)
    return f"{name}: steps={steps} typical={rate(steps):.0%} bot={bot:.0%} wanted={wanted:.0%}"


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with ThreadPoolExecutor(int(os.environ.get("JOBS", os.cpu_count()))) as pool:
        for line in pool.map(lambda name: tune(sys.argv[1], name), sys.argv[2:] or all_names()):
            print(line, flush=True)
