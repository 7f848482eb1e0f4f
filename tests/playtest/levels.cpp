#include "board/grid_content.h"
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
    const bool isSpecial = name.starts_with('S');
    return {Words{{name.substr(isSpecial)}}.Int(0), isSpecial};
  }
  std::string Name() const { return fmt::format("{}{}", isSpecial ? "S" : "", number); }
  std::string Path() const { return LvLoader::PathOf(number, isSpecial); }
  // The special levels come after all the others.
  std::pair<bool, int> Rank() const { return {isSpecial, number}; }

  int number;
  bool isSpecial;
};

struct Options {
  int seeds, steps;
  bool each;
};

struct Tally {
  int plays = 0, wins = 0, hangs = 0, errors = 0, stepsLeft = 0;
  std::array<int, 4> byStars{};
};

std::vector<Level> LevelsIn(const Words& range) {
  Driver driver;
  driver.Boot();
  std::vector<Level> levels;
  for (const bool isSpecial : {false, true}) {
    for (Level level{1, isSpecial}; Assets::Exists(level.Path()); ++level.number) levels.push_back(level);
  }
  if (range.Count() == 0) return levels;
  const Level from = Level::Named(range.Text(0)), to = Level::Named(range.list.back());
  std::erase_if(levels, [&](const Level& level) { return level.Rank() < from.Rank() || level.Rank() > to.Rank(); });
  return levels;
}

// A first try, by a new player who has got this far.
void PlayOnce(const Level& level, int seed, const Options& options, Tally& tally) {
  Driver driver;
  driver.environment.seed = 1000 * level.number + seed;
  if (options.steps > 0) driver.PatchAsset(level.Path(), fmt::format("{{\"stepCount\": {}}}", options.steps));
  ++tally.plays;
  try {
    OpenLevel(driver, level.number, level.isSpecial);
    Bot bot(driver);
    bot.Play();
    const Bot::Outcome outcome = bot.AwaitResult();
    tally.wins += outcome.won;
    tally.stepsLeft += outcome.stepsLeft;
    tally.byStars.at(outcome.stars) += outcome.won;
    if (options.each) {
      fmt::print("  seed={} won={:d} left={} score={} goal={}\n", seed, outcome.won, outcome.stepsLeft, outcome.score,
                 outcome.goalScore);
    }
  } catch (const PlayFailure& failure) {
    ++(dynamic_cast<const Hang*>(&failure) ? tally.hangs : tally.errors);
    fmt::print(stderr, "level {}, game seed {}: {}\n", level.Name(), driver.environment.seed, failure.what());
  }
  driver.Close();
  tally.errors += driver.ErrorCount();
}

bool PlayLevels(Words words) {
  const Options options{words.TakeOption("seeds", kDefaultSeeds), words.TakeOption("steps", 0), words.TakeFlag("each")};
  const std::vector<Level> levels = LevelsIn(words);
  int winnable = 0, hangs = 0, errors = 0;
  for (const Level& level : levels) {
    Tally tally;
    const auto undecided = [&] { return tally.wins + tally.hangs + tally.errors == 0 && tally.plays < kMostSeeds; };
    while (tally.plays < options.seeds || undecided()) PlayOnce(level, tally.plays + 1, options, tally);
    fmt::print("level={} wins={}/{} left={:.1f} stars={}\n", level.Name(), tally.wins, tally.plays,
               static_cast<float>(tally.stepsLeft) / std::max(1, tally.wins), fmt::join(tally.byStars, "/"));
    std::fflush(stdout);
    winnable += tally.wins > 0;
    hangs += tally.hangs;
    errors += tally.errors;
  }
  fmt::print("levels={} winnable={} hangs={} errors={}\n", levels.size(), winnable, hangs, errors);
  return !levels.empty() && winnable == std::ssize(levels) && hangs == 0 && errors == 0;
}

const Verb kLevels("levels [FROM [TO]] [--seeds N] [--steps N] [--each]",
                   "the bot plays levels (S1 is a special one): wins, steps left, wins with 0/1/2/3 stars", PlayLevels);

void Expect(bool holds, const char* otherwise) {
  if (!holds) throw PlayFailure(otherwise);
}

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
       for (int shot = 0; shot < w.Number(0, 1); ++shot) Bot(d).Shoot();
     }},
    {"shoot-at X Y", "shoots at a point", [](Driver& d, const Words& w) { Bot(d).ShootAt(w.Point(0)); }},
    {"shoot-into COLUMN ROW", "shoots to land in a slot",
     [](Driver& d, const Words& w) {
       Bot(d).ShootInto({w.Int(0), w.Int(1)});
     }},
    {"wait-ball ID", "waits until the ball in the launcher is that entry of the catalogue",
     [](Driver& d, const Words& w) {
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
