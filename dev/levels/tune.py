#!/usr/bin/env python3
"""Sets the steps and the score goal of levels from how people play:
tune.py PLAYTEST [LEVEL|FROM-TO ...] [--seeds N] [--seed-from N], by default every level on seeds 1 to 40

The typical player model (`playtest levels --player typical`) sets the steps: they are added or taken until its first
tries are won about as often as the curve below asks. The careless player must then still win its share, and the bot
nearly every level that is not hard, or more steps are given, up to 40. The score goal is set last, so that the better
of the typical player's wins earn the third star. Set JOBS to the number of levels tuned side by side.

The tuning's seeds are 1 to 2000: the seeds from 5001 on are kept for checking, and tune.py refuses them.
"""
import argparse
import os
import re
import subprocess
from concurrent.futures import ThreadPoolExecutor

from level_file import ROOT, all_names, load, save

TUNING_SEEDS = 2000
FEWEST_STEPS, MOST_STEPS = 12, 40
CHAPTER_STARTS = [1, 21, 41, 61, 81, 111, 141, 171]
# What the typical player should win at the first try, by chapter.
CHAPTER_RATES = [0.72, 0.62, 0.54, 0.52, 0.46, 0.45, 0.45, 0.45]
SPECIAL_RATE, LESSON_BONUS, RELIEF = 0.62, 0.06, 0.1
HARD_RATE, HARD_RATES = 0.25, (0.17, 0.33)
# A hard level's rate jumps by ten points and more with a step, and must land in a narrow band on seeds it was not
# tuned on: it is played on at least this many seeds.
HARD_SEEDS = 400
# The lowest rate of a level that is not hard, and the bot's.
LOWEST_RATE, LOWEST_BOT_RATE = 0.3, 0.875
# What the careless player must win at least, with a margin over what the curve checks: of a level that is not hard,
# and of a hard one.
CARELESS_RATE, CARELESS_HARD_RATE = 0.16, 0.11
# The most steps that the bot may have left on average; a level past it wants a board that needs fewer.
MOST_SPARE = 15
# A level is trimmed to this much under it: the bot's spare steps on a hundred fresh seeds stray by a tenth or two, and a
# beginner's level won with steps to spare by every player sits right at the line.
SPARE_MARGIN = 0.5
# These keep their steps, which are many more than anyone needs, unless the typical player loses them too often.
BEGINNER_LEVELS, BEGINNER_RATE = 10, 0.92
# The first level after the beginners' must not fall far below them.
FIRST_LEVEL_RATE = 0.76
# The most that a level which is not hard may fall below the one before on the tuning seeds: the curve allows 30 points
# on fresh seeds, and the difference of two rates on a hundred of them strays by about 7.
MOST_FALL = 0.15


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


def rank(name):
    return name[0] == "S", int(name.lstrip("S"))


def pick(words):
    """Level names from names and ranges such as 41, 1-90 and S1-S5; every level when there are none."""
    names = all_names()
    if not words:
        return names
    chosen = []
    for word in words:
        first, _, last = word.partition("-")
        low, high = rank(first), rank(last or first)
        chosen += [name for name in names if low <= rank(name) <= high and name not in chosen]
    return chosen


def parser_for(doc, seeds, seed_from):
    """The arguments that tune.py and curve.py share: the playtest, the levels, and the seeds to play them on."""
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("playtest")
    parser.add_argument("levels", nargs="*", help="names and ranges: 41, 1-90, S1-S5")
    parser.add_argument("--seeds", type=int, default=seeds, help=f"seeds a level ({seeds})")
    parser.add_argument("--seed-from", type=int, default=seed_from, help=f"the first seed ({seed_from})")
    return parser


class Plays:
    """Plays levels on one range of seeds."""

    def __init__(self, playtest, seeds, seed_from):
        self.playtest, self.seeds, self.seed_from = playtest, seeds, seed_from

    def run(self, name, player=None, steps=0):
        command = [self.playtest, "levels", name, "--seeds", str(self.seeds), "--seed-from", str(self.seed_from),
                   "--each"] + (["--steps", str(steps)] if steps else []) + (["--player", player] if player else [])
        return subprocess.run(command, stdout=subprocess.PIPE, text=True, check=False).stdout

    def wins(self, name, steps, player):
        """The score, the score goal and the steps left of every win."""
        found = re.findall(r"won=1 left=(\d+) score=(\d+) goal=(\d+)", self.run(name, player, steps))
        return sorted((int(score), int(goal), int(left)) for left, score, goal in found)


def tune(plays, name, least=0.0):
    """Tunes one level; `least` is the rate it must reach besides its own, from the level before it."""
    level = load(name)
    wanted, hard = wanted_rate(name, level), level["hardMode"] == 1
    if hard and plays.seeds < HARD_SEEDS:
        plays = Plays(plays.playtest, HARD_SEEDS, min(plays.seed_from, TUNING_SEEDS - HARD_SEEDS + 1))
    lowest = HARD_RATES[0] if hard else max(LOWEST_RATE, wanted - 0.08, least)
    careless_lowest = CARELESS_HARD_RATE if hard else CARELESS_RATE
    wins = {}

    def rate(steps, player="typical"):
        if (steps, player) not in wins:
            wins[steps, player] = plays.wins(name, steps, player)
        return len(wins[steps, player]) / plays.seeds

    steps = min(level["stepCount"], MOST_STEPS)
    beginner = name.isdigit() and int(name) <= BEGINNER_LEVELS
    fixed = beginner and rate(steps) >= wanted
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
    # A hard level must stay hard for the typical player.
    while steps < MOST_STEPS and rate(steps, "careless") < careless_lowest and not (hard and rate(steps + 1) > HARD_RATES[1]):
        steps += 1
    while not hard and rate(steps, None) < LOWEST_BOT_RATE and steps < MOST_STEPS:
        steps += 1

    def spare(steps):
        rate(steps, None)
        return sum(left for _, _, left in wins[steps, None]) / max(1, len(wins[steps, None]))

    def holds(steps):
        least = BEGINNER_RATE if beginner else lowest
        return (rate(steps) >= least and rate(steps, "careless") >= careless_lowest
                and (hard or rate(steps, None) >= LOWEST_BOT_RATE))

    # Steps that nobody needs only make the level slow; a beginner's level gives up its plenty here too.
    while spare(steps) > MOST_SPARE - SPARE_MARGIN and steps > FEWEST_STEPS and holds(steps - 1):
        steps -= 1

    if not rate(steps):
        return f"{name}: never won", 0.0
    score, goal, _ = wins[steps, "typical"][len(wins[steps, "typical"]) * 6 // 10]
    level.update(stepCount=steps, scoreMul=int(10 * level["scoreMul"] * score / goal) / 10)
    save(name, level)
    line = (f"{name}: steps={steps} typical={rate(steps):.0%} careless={rate(steps, 'careless'):.0%} "
            f"bot={rate(steps, None):.0%} spare={spare(steps):.1f} wanted={wanted:.0%}")
    if spare(steps) > MOST_SPARE or rate(steps, "careless") < careless_lowest or (not hard and rate(steps) < lowest):
        line += "  (wants a board that needs fewer steps)"
    return line, rate(steps)


def main():
    parser = parser_for(__doc__, 40, 1)
    options = parser.parse_args()
    if options.seed_from < 1 or options.seed_from + options.seeds - 1 > TUNING_SEEDS:
        parser.error(f"tune on seeds 1 to {TUNING_SEEDS}: the others are kept for checking")
    plays = Plays(options.playtest, options.seeds, options.seed_from)
    names = pick(options.levels)
    with ThreadPoolExecutor(int(os.environ.get("JOBS", os.cpu_count()))) as pool:
        rates = {}
        for name, (line, rate) in zip(names, pool.map(lambda name: tune(plays, name), names)):
            rates[name] = rate
            print(line, flush=True)
    # Each level was tuned on its own: one far under the level before it, tuned here too, gets the steps to close up.
    for name in names:
        before = str(int(name) - 1) if name.isdigit() else None
        if before in rates and not load(name)["hardMode"] and rates[before] - rates[name] > MOST_FALL:
            line, rates[name] = tune(plays, name, rates[before] - MOST_FALL)
            print(line + f"  (closes up to level {before})", flush=True)


if __name__ == "__main__":
    main()
