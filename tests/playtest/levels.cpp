/*
 * Measures how often levels can be won by playing them headless, and offers script commands that
 * open a level and play it step by step. The verb lists the levels found among the assets, plays
 * each on a run of seeds with a new Driver per play, and gathers the outcomes in one Tally per
 * level. The win rates then go to a table by chapter. The verb succeeds when the list is not
 * empty, each level was won at least once and no play hung or logged an error.
 */
#include "board/grid_content.h"
#include "data/chapters_config.h"
#include "data/lv_design.h"
#include "elements/protocol/runtime_cell.h"
#include "playtest/bot.h"
#include "playtest/commands.h"

namespace {

constexpr int kDefaultSeeds = 5;
// A level that the asked-for seeds have not won gets this many in all before it counts as unwinnable.
constexpr int kMostSeeds = 20;

struct Level {
  // "12", or "S2" for a special level.
  static Level Named(const std::string& name) {
    // The flag doubles as the offset of the digits: "S2" is read from position 1 and gives 2, "12"
    // from position 0 and gives 12.
    const bool isSpecial = name.starts_with('S');
    return {Words{{name.substr(isSpecial)}}.Int(0), isSpecial};
  }
  std::string Name() const { return fmt::format("{}{}", isSpecial ? "S" : "", number); }
  std::string Path() const { return LvLoader::PathOf(number, isSpecial); }
  // The special levels come after all the others.
  std::pair<bool, int> Rank() const { return {isSpecial, number}; }

  // Special levels are counted apart from the others, so 2 and S2 are different levels and a
  // number means nothing without isSpecial.
  int number;
  bool isSpecial;
  // Both known after LevelsIn; the special levels have chapter -1.
  int chapter = -1;
  bool isHard = false;
};

struct Options {
  // The seeds played are seedFrom, seedFrom + 1 and so on: tune on one range and check on another.
  int seeds, seedFrom, steps;
  // Prints a line for each finished play, besides the one for the level.
  bool each;
  // Null lets the bot play without a player's errors.
  const Player::Model* player;
};

// Keeps the player's draws apart from the game's, which start from the same seed.
constexpr std::uint64_t kPlayerSalt = 0x6a09e667f3bcc909;

// The errors include those the game logged, so one play can add several.
struct Tally {
  int plays = 0, wins = 0, hangs = 0, errors = 0, stepsLeft = 0;
  // Won plays by their stars, 0 to 3; a lost play is not counted here.
  std::array<int, 4> byStars{};
};

std::vector<Level> LevelsIn(const Words& range) {
  Driver driver;
  driver.Boot();
  std::vector<Level> levels;
  for (const bool isSpecial : {false, true}) {
    // The numbers must run on from 1 without a gap, since the first missing asset ends the list.
    for (Level level{1, isSpecial}; Assets::Exists(level.Path()); ++level.number) levels.push_back(level);
  }
  for (Level& level : levels) {
    if (!level.isSpecial) level.chapter = ChaptersConfig::Instance().GetChapterIndexByLv(level.number);
    const LvDesign* design = LvLoader::Load(level.number, level.isSpecial);
    // A design that fails to load counts as not hard, and the level stays in the list.
    level.isHard = design && design->hardMode == 1;
  }
  if (range.Count() == 0) return levels;
  // With one name both ends are the same word, so "12" keeps just level 12. "12 S2" keeps the
  // normal levels from 12 on, then S1 and S2, because false ranks below true. A range given
  // backwards, such as "5 3", leaves nothing.
  const Level from = Level::Named(range.Text(0)), to = Level::Named(range.list.back());
  std::erase_if(levels, [&](const Level& level) { return level.Rank() < from.Rank() || level.Rank() > to.Rank(); });
  return levels;
}

// A first try, by a new player who has got this far.
void PlayOnce(const Level& level, int seed, const Options& options, Tally& tally) {
  Driver driver;
  // Level 12 on seed 3 starts the game from 12003, so a play can be repeated from its level and
  // seed. S12 uses the same number, and seeds of 1000 and more run into those of the next level.
  driver.environment.seed = 1000 * level.number + seed;
  // The patch must be in place before OpenLevel reads the level. The doubled braces are fmt's
  // escape: 30 steps give {"stepCount": 30}. Zero or less keeps the level's own count.
  if (options.steps > 0) driver.PatchAsset(level.Path(), fmt::format("{{\"stepCount\": {}}}", options.steps));
  ++tally.plays;
  try {
    OpenLevel(driver, level.number, level.isSpecial);
    // Declared before the bot, which gets a pointer to it, so that the player outlives the bot.
    std::optional<Player> player;
    if (options.player) player.emplace(*options.player, driver.environment.seed ^ kPlayerSalt);
    Bot bot(driver, player ? &*player : nullptr);
    bot.Play();
    const Bot::Outcome outcome = bot.AwaitResult();
    tally.wins += outcome.won;
    tally.stepsLeft += outcome.stepsLeft;
    // Adds 0 for a lost play, so the four counts sum to the wins.
    tally.byStars.at(outcome.stars) += outcome.won;
    if (options.each) {
      fmt::print("  seed={} won={:d} left={} score={} goal={}\n", seed, outcome.won, outcome.stepsLeft, outcome.score,
                 outcome.goalScore);
    }
  } catch (const PlayFailure& failure) {
    // The cast gives null unless the failure is a Hang. Exceptions that are not a PlayFailure are
    // not caught here and end the whole run.
    ++(dynamic_cast<const Hang*>(&failure) ? tally.hangs : tally.errors);
    fmt::print(stderr, "level {}, game seed {}: {}\n", level.Name(), driver.environment.seed, failure.what());
  }
  // Reached after a failure too. The errors are read after closing, so that those logged while the
  // game shuts down count as well.
  driver.Close();
  tally.errors += driver.ErrorCount();
}

struct Rate {
  Level level;
  float rate;
};

// Per chapter: the mean first-try rate, the three worst levels (hard ones marked *) and how many lie under 20 %.
void PrintChapters(std::vector<Rate> rates) {
  constexpr float kLow = 0.2f;
  // Ascending, so the first three members of a chapter are its worst. A stable sort leaves equal
  // rates in level order. The map below points into this vector, which therefore must not change
  // after the sort.
  std::ranges::stable_sort(rates, {}, [](const Rate& rate) { return rate.rate; });
  std::map<int, std::vector<const Rate*>> chapters;
  // The special levels come last.
  for (const Rate& rate : rates) chapters[rate.level.isSpecial ? INT_MAX : rate.level.chapter].push_back(&rate);
  for (const auto& [chapter, members] : chapters) {
    float sum = 0;
    int low = 0, hard = 0;
    std::vector<std::string> worst;
    for (const Rate* rate : members) {
      sum += rate->rate;
      low += rate->rate < kLow;
      hard += rate->level.isHard;
      if (worst.size() < 3)
        worst.push_back(
            fmt::format("{}{}:{:.0f}%", rate->level.Name(), rate->level.isHard ? "*" : "", 100 * rate->rate));
    }
    // Chapters are counted from 0 in the table and from 1 in print.
    fmt::print("{} levels={} mean={:.0f}% worst={} under20={} hard={}\n",
               chapter == INT_MAX ? "special" : fmt::format("chapter={}", chapter + 1), members.size(),
               100 * sum / members.size(), fmt::join(worst, ","), low, hard);
  }
}

bool PlayLevels(Words words) {
  const std::string playerName = words.TakeOption("player", "");
  // The options are taken before LevelsIn sees the words, because it reads those that remain as
  // FROM and TO.
  const Options options{words.TakeOption("seeds", kDefaultSeeds), words.TakeOption("seed-from", 1),
                        words.TakeOption("steps", 0), words.TakeFlag("each"),
                        playerName.empty() ? nullptr : &Player::Named(playerName)};
  const std::vector<Level> levels = LevelsIn(words);
  std::vector<Rate> rates;
  // What a player who passes every level on its own needs in all: the sum of 1 / rate over the normal levels.
  double tries = 0;
  int winnable = 0, hangs = 0, errors = 0;
  for (const Level& level : levels) {
    Tally tally;
    // Goes on past the asked-for seeds until something happens. With 5 seeds and a first win on
    // the 9th play, the rate is 1/9; without any win it stops at 20. It also forces one play when
    // 0 seeds are asked for, which keeps the rate from dividing by zero.
    const auto undecided = [&] { return tally.wins + tally.hangs + tally.errors == 0 && tally.plays < kMostSeeds; };
    while (tally.plays < options.seeds || undecided()) PlayOnce(level, options.seedFrom + tally.plays, options, tally);
    fmt::print("level={} wins={}/{} left={:.1f} stars={}\n", level.Name(), tally.wins, tally.plays,
               static_cast<float>(tally.stepsLeft) / std::max(1, tally.wins), fmt::join(tally.byStars, "/"));
    // Shows each level as soon as it is done, even when the output goes to a pipe or a file.
    std::fflush(stdout);
    winnable += tally.wins > 0;
    hangs += tally.hangs;
    errors += tally.errors;
    rates.push_back({level, static_cast<float>(tally.wins) / tally.plays});
    // Two wins in five plays add 2.5 tries. A level without a win makes the whole sum infinite.
    if (!level.isSpecial) tries += tally.wins > 0 ? static_cast<double>(tally.plays) / tally.wins : INFINITY;
  }
  PrintChapters(rates);
  fmt::print("levels={} winnable={} tries={:.0f} hangs={} errors={}\n", levels.size(), winnable, tries, hangs, errors);
  return !levels.empty() && winnable == std::ssize(levels) && hangs == 0 && errors == 0;
}

const Verb kLevels(
    "levels [FROM [TO]] [--seeds N] [--seed-from N] [--steps N] [--each] [--player mild|typical|careless]",
    "the bot, or a player who errs, plays levels (S1 is a special one) on the seeds from --seed-from "
    "(1) on: wins, steps left, wins with 0/1/2/3 stars; then per chapter the mean, the worst three and "
    "the count under 20 %",
    PlayLevels);

// Turns a false answer into a PlayFailure with that message, so that a script command fails
// instead of going on.
void Expect(bool holds, const char* otherwise) {
  if (!holds) throw PlayFailure(otherwise);
}

// Each command makes its own Bot, so what one script line leaves for the next is held by the
// driver and the game.
const Command kCommands[] = {
    {"level N", "starts the game in a level; S1 is a special one",
     [](Driver& d, const Words& w) {
       const Level level = Level::Named(w.Text(0));
       OpenLevel(d, level.number, level.isSpecial);
     }},
    {"level-file FILE", "starts the game in the level of that file",
     [](Driver& d, const Words& w) { OpenLevelFile(d, w.Text(0)); }},
    {"turn", "closes what covers the board and waits until a shot can be aimed",
     [](Driver& d, const Words&) { Expect(Bot(d).AwaitTurn(), "the level is over"); }},
    {"shoot [N]", "the bot takes a shot, or that many",
     [](Driver& d, const Words& w) {
       // Without an argument the count is 1.
       for (int shot = 0; shot < w.Number(0, 1); ++shot) Bot(d).Shoot();
     }},
    {"shoot-at X Y", "shoots at a point", [](Driver& d, const Words& w) { Bot(d).ShootAt(w.Point(0)); }},
    {"shoot-into COLUMN ROW", "shoots to land in a slot",
     [](Driver& d, const Words& w) {
       Bot(d).ShootInto({w.Int(0), w.Int(1)});
     }},
    {"wait-ball ID", "waits until the ball in the launcher is that entry of the catalogue",
     [](Driver& d, const Words& w) {
       // The launcher may hold no ball while waiting, hence the test for null before the name is
       // read.
       d.WaitUntil(w.Text(0), [&] {
         const ARuntimeCell* ball = Battle().cellSpawn->nowRtCell();
         return ball && ball->design()->name == w.Text(0);
       });
     }},
    {"win", "the bot plays the level, and must win; the result screen is yet to come",
     [](Driver& d, const Words&) { Expect(Bot(d).Play(), "the bot lost"); }},
    {"lose", "the bot wastes all its steps; the revive is then on offer",
     [](Driver& d, const Words&) { Expect(!Bot(d).PlayToLose(), "the bot won"); }},
    {"result", "turns down the revive and waits for the result screen",
     [](Driver& d, const Words&) { Bot(d).AwaitResult(); }},
};

}  // namespace
