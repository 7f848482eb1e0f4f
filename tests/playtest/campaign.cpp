#include "board/grid_content.h"
#include "data/archive.h"
#include "data/chapters_config.h"
#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "framework/screens/scene_loader.h"
#include "map/buttons/level_buttons.h"
#include "playtest/bot.h"
#include "playtest/commands.h"
#include "playtest/map_player.h"
#include "playtest/result_checks.h"

namespace {

// A player who has lost a level this often gives the game up.
constexpr int kMostTries = 40, kMostRestarts = 5;
constexpr std::uint64_t kPlayerSalt = 0xbb67ae8584caa73b;
// A game started again draws other luck, as on a phone: on the seed that it started with, the same few boards would
// come back after every wait for lives.
constexpr std::uint64_t kRelaunchStep = 0x3c6ef372fe94f82b;
constexpr int kBlueChapterIndex = 6;

struct Level {
  int number;
  bool isSpecial = false;
};

// From the logo to a map that is at rest.
void Enter(Driver& driver, MapPlayer& player) {
  driver.Launch();
  driver.Tap("enterBtt");
  driver.WaitUntil("the map", [] { return Scenes::ActiveName() == SceneLoader::kHomeScene; });
  player.Settle();
}

// What a run has taken, beyond its levels.
struct Toll {
  int mostTries = 0;
  std::chrono::seconds waited{0};
};

// Puts the game away for as long as all lives take to come back.
void WaitForLives(Driver& driver, MapPlayer& player, Toll& toll) {
  const CommonConfig& config = CommonConfig::Instance();
  const auto refill = std::chrono::seconds(static_cast<int>(config.hpCd * config.maxHp));
  toll.waited += refill;
  driver.Close();
  driver.SetClock(driver.Now() + refill);
  driver.environment.seed += kRelaunchStep;
  Enter(driver, player);
  if (HpDao::GetCurrentHp() == 0) throw PlayFailure("no life has come back");
}

// From the panel before a level into the level.
void StartLevel(Driver& driver) {
  driver.Tap("playBtt");
  driver.WaitUntil("the level", [] { return UILvGridContent::Instance() && Battle().lvDesign(); });
}

// From the end of a level, through its result screen, until the map has played what it owes.
void ReturnToMap(Driver& driver, MapPlayer& player) {
  Bot(driver).AwaitResult();
  LeaveResult(driver, player);
}

// What a player who wants to get on plays next. A closed obstacle sends him back for its goal.
Level NextLevel(int tries) {
  const ChaptersConfig& config = ChaptersConfig::Instance();
  const int furthest = LvDao::GetCurrentLv(), passed = furthest - 1;
  if (IsClosedObstacleLv(passed)) {
    const bool anyLevelCounts = config.GetChapterIndexByLv(passed) == kBlueChapterIndex;
    return {anyLevelCounts ? passed - tries % (furthest - config.GetChapterByLv(passed)->minLv) : passed};
  }
  const std::optional<int> special = config.IsSpecialAfterLv(passed);
  return special && !LvDao::HashPlaySpecialLv(*special) ? Level{*special, true} : Level{furthest};
}

void PlayFromMap(Driver& driver, MapPlayer& player, Level level, bool blunder, Player* person) {
  const auto run = GameRunTimeData::Instance();
  const bool offered = player.IsAtStartPanel() && run->currentLv == level.number && run->isSpecialLv == level.isSpecial;
  if (!offered) player.OpenLevel(level.number, level.isSpecial);
  StartLevel(driver);
  const bool won = blunder ? Bot(driver).PlayToLose() : Bot(driver, person).Play();
  ReturnToMap(driver, player);
  fmt::print("level={}{} won={:d} lives={} gold={} diamonds={}\n", level.isSpecial ? "S" : "", level.number, won,
             HpDao::GetCurrentHp(), ArchiveDao::GetGold(), ArchiveDao::GetDiamond());
  std::fflush(stdout);
}

// From the logo until `goal` is the newest level, or one level has had all its tries.
void PlayOn(Driver& driver, int goal, int blunderPercent, Player* person, Toll& toll) {
  RandomStream luck(driver.environment.seed);
  MapPlayer player(driver);
  ResultWatch watch(driver);
  Enter(driver, player);
  for (int tries = 0; LvDao::GetCurrentLv() < goal && tries < kMostTries;) {
    if (HpDao::GetCurrentHp() == 0 && !HpDao::InInfinit()) WaitForLives(driver, player, toll);
    const int before = LvDao::GetCurrentLv();
    PlayFromMap(driver, player, NextLevel(tries), luck.Range(0, 100) < blunderPercent, person);
    if (const std::string leftOver = watch.Take(); !leftOver.empty()) throw PlayFailure(leftOver);
    toll.mostTries = std::max(toll.mostTries, ++tries);
    if (LvDao::GetCurrentLv() != before) tries = 0;
  }
}

bool PlayCampaign(Words words) {
  Driver driver;
  // --seed-from as for the levels verb: a campaign is one run, on that seed.
  driver.environment.seed = words.TakeOption("seed-from", words.TakeOption("seed", 1));
  if (const std::string channel = words.TakeOption("channel", ""); !channel.empty())
    driver.PatchAsset("Config/CommonConfig", fmt::format(R"({{"mSDKType": "{}"}})", channel));
  driver.Boot();
  const int end = ChaptersConfig::Instance().GetLastLv() + 1, goal = std::min(words.TakeOption("to", end), end);

  const int blunderPercent = words.TakeOption("blunders", 0);
  const std::string playerName = words.TakeOption("player", "");
  std::optional<Player> person;
  if (!playerName.empty()) person.emplace(Player::Named(playerName), driver.environment.seed ^ kPlayerSalt);
  Toll toll;
  int hangs = 0, failures = 0;
  // A player who is stuck restarts the game, and so does this one: a run then finds more than one fault.
  while (hangs + failures <= kMostRestarts) {
    try {
      PlayOn(driver, goal, blunderPercent, person ? &*person : nullptr, toll);
      break;
    } catch (const PlayFailure& failure) {
      ++(dynamic_cast<const Hang*>(&failure) ? hangs : failures);
      fmt::print(stderr, "at level {}: {}\n", LvDao::GetCurrentLv(), failure.what());
    }
  }
  driver.Close();
  const int reached = std::stoi(driver.SavedField("currentLv")), errors = failures + driver.ErrorCount();
  constexpr double kDay = 24 * 60 * 60;
  fmt::print("reached={} hangs={} errors={} most_tries={} days_waiting_for_lives={:.1f}\n", reached, hangs, errors,
             toll.mostTries, toll.waited.count() / kDay);
  fmt::print("boosters={}\n", driver.SavedField("toolBag.tools"));
  return reached >= goal && hangs == 0 && errors == 0;
}

const Verb kCampaign(
    "campaign [--to LEVEL] [--seed-from N] [--blunders PERCENT] [--channel NAME] "
    "[--player mild|typical|careless]",
    "a new player who never pays plays from the logo on, by taps alone, on seed N (1; --seed N is "
    "the same); the bot, or one who errs",
    PlayCampaign);

void Finish(Driver& driver, const Words& words) {
  MapPlayer player(driver);
  int gifts = 0;
  player.onRespond = [&](const std::string& popup) {
    gifts += popup == "CommonChapterAreaGiftPanel" || popup == "Map8GiftCanvas";
  };
  ReturnToMap(driver, player);
  if (gifts != words.Int(0)) throw PlayFailure(fmt::format("the map gave {} gifts", gifts));
}

const Command kCommands[] = {
    {"start LEVEL", "finds a level on the map and goes into it",
     [](Driver& driver, const Words& words) {
       MapPlayer(driver).OpenLevel(words.Int(0), false);
       StartLevel(driver);
     }},
    {"finish GIFTS", "goes from the end of a level back to the map, which must hand out that many gifts", Finish},
};

}  // namespace
