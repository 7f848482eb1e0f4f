/*
 * Checks the player's archive and the code that reads and changes it: how it is stored, what
 * survives damaged text or files, how the identity is kept apart from it, and the rules for
 * levels, lives, currencies, boosters, tasks and win shows. Many tests put a hand-written archive
 * text in place with RestartOn, call the code, and look at Data(), the stored files or the logged
 * errors. Time comes from the game's own clock, which Skip moves, so nothing waits for real time.
 * The tests with real files give the game a storage folder of their own and put the usual storage
 * back at the end.
 */
#include "data/archive.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <fstream>

#include "data/game_run_time_data.h"
#include "support/game_test.h"

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

namespace {

struct ArchiveTest : GameTest {
  static ArchiveEntity& Data() { return ArchiveData::Data(); }
  // A negative time moves the clock back, which the login test relies on.
  void Skip(std::chrono::seconds time) { game.SetClock(game.Now() + time); }
  void RestartOn(const std::string& text) {
    // Closed first, since the save made on closing would overwrite the new text. The text goes in
    // after the boot and must be there before the first call of Data(), which reads it.
    game.Close();
    game.Boot();
    Prefs::SetString(ArchiveDao::DATA_KEY, text);
  }
};

TEST_F(ArchiveTest, EveryFieldRoundTripsInTheStoredKeyOrder) {
  const std::string text = ParseJson(*ReadFile("tests/data/full_archive.json")).dump();
  RestartOn(text);
  // Compared as text, so a change in the order of the keys fails the test just as a changed value
  // does.
  EXPECT_EQ(ToJson(Data()), text);
}

TEST_F(ArchiveTest, FreshAndPartialArchivesDifferInTheirLives) {
  game.PatchAsset("Config/CommonConfig", R"({"maxHp":7,"initGold":60})");
  game.Boot();
  // A new archive takes its lives and gold from the patched config.
  EXPECT_EQ(Data().hp.hp, 7);
  EXPECT_EQ(Data().mStatistics.mUpGold, 60);
  EXPECT_EQ(Data().lastLoginTime, "2026-03-02 00:00:00");

  RestartOn(R"({"currentLv":4,"somethingNew":[]})");
  EXPECT_EQ(Data().currentLv, 4);
  // An archive that exists but lacks the lives gets the built-in 5, not the 7 of the config. The
  // unknown key in it does no harm.
  EXPECT_EQ(Data().hp.hp, 5);
  EXPECT_EQ(Data().daily.lastIndex, -1);
}

TEST_F(ArchiveTest, DamagedTextsAreAllKept) {
  // A text cut off in the middle, an archive wrapped in a list, and a nesting of 100000 brackets.
  // Level 40 is recovered from the first two; the third holds nothing, so the level is the default
  // 1.
  const std::string texts[] = {R"({"currentLv":40,"go)", R"([{"currentLv":40}])",
                               R"({"x":)" + std::string(100000, '[')};
  // What can be found of the archive in them still stands.
  const int levels[] = {40, 40, 1};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    RestartOn(texts[i]);
    EXPECT_EQ(Data().currentLv, levels[i]);
    ExpectError("unreadable");
  }
  game.Boot();
  for (int n = 1; const std::string& text : texts) {
    // The first damaged text is kept under the plain backup key and the next ones under the same
    // key with 2 and 3 added, so a later one does not replace an earlier one.
    EXPECT_EQ(Prefs::GetString(ArchiveDao::kBackupKey + (n == 1 ? "" : std::to_string(n))), text);
    ++n;
  }
  // A text that can be read in part loses only what is wrong in it, and the log says what that is.
  const std::pair<const char*, const char*> parts[] = {
      {R"({"currentLv":40,"gold":"x"})", "expected a number, found string"},
      {R"({"currentLv":40,"gold":99999999999})", "the number is out of range"},
      {R"({"currentLv":40,"gold":12.5})", "expected a whole number, found one with a fraction"},
  };
  for (const auto& [text, problem] : parts) {
    RestartOn(text);
    // Only the gold falls back to its default of 50; the level beside it is still read. The
    // fraction is refused, not cut to 12.
    EXPECT_EQ(std::pair(Data().currentLv, Data().gold), std::pair(40, 50));
    ExpectError(fmt::format("the save archive's gold cannot be read ({})", problem));
  }
}

TEST_F(ArchiveTest, ClosingSavesAndAFailedWriteKeepsTheLastSave) {
  ArchiveDao::AddGold(5);
  game.Close();
  EXPECT_EQ(game.SavedField("gold"), "55");

  game.Boot();
  // Memory now reaches 60, but the write fails, so the storage must still hold the 55 saved
  // before.
  game.storage.failWrites = true;
  ArchiveDao::AddGold(5);
  game.Close();
  ExpectError("cannot write");
  EXPECT_EQ(game.SavedField("gold"), "55");
}

TEST_F(ArchiveTest, IdentityMovesOutOfTheTextAndIsNeverStoredInTheClear) {
  // Also when a damaged field has the text kept for restoring.
  for (const char* gold : {"5", "\"x\""}) {
    // In the second pass the gold is a string, so the text counts as damaged and a backup of it is
    // made. That backup must not hold the name or the number either.
    RestartOn(fmt::format(
        R"({{"gold":{},"mStatistics":{{"mIDCardName":"Marina","mIDCardNum":"110101199003070011","mIDCardState":1}}}})",
        gold));
    ArchiveDao::Save();
    game.Boot();
    // Goes through the whole storage, so a copy under another file name is found too.
    for (const auto& [name, content] : game.storage.files) {
      EXPECT_THAT(content, testing::AllOf(Not(HasSubstr("Marina")), Not(HasSubstr("19900307")))) << name;
    }
    EXPECT_EQ(Data().mStatistics.mIDCardName, "Marina");
    EXPECT_EQ(Data().mStatistics.mIDCardNum, "110101199003070011");
  }
  ExpectError("the save archive's gold cannot be read");
  // The backup loses the name and the number but keeps the state beside them.
  EXPECT_THAT(Prefs::GetString(ArchiveDao::kBackupKey), HasSubstr(R"("mIDCardState":1)"));

  game.Close();
  // One changed bit is enough for the file to be refused. The identity then reads as empty, not as
  // garbled text.
  game.storage.files.at("preferences.json.personal").back() ^= 1;
  game.Boot();
  EXPECT_EQ(Data().mStatistics.mIDCardName, "");
  ExpectError("unreadable");
}

// An older build kept the identity in the archive's text. Once it has moved, no file keeps it in the clear, the copy
// before the newest file neither.
TEST_F(ArchiveTest, IdentityMovedOutOfTheTextLeavesNoCopyInTheClear) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pearlfall-moved-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string archive =
      R"({"gold":5,"mStatistics":{"mIDCardName":"Marina","mIDCardNum":"110101199003070011","mIDCardState":1}})";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the storage opens it.
  std::ofstream(folder / "preferences.json") << Json{{ArchiveDao::DATA_KEY, archive}}.dump();
  FileStorage storage(folder);
  game.environment.storage = &storage;
  game.Boot();
  // The first reading of the archive is what moves the identity out of its text.
  EXPECT_EQ(Data().mStatistics.mIDCardName, "Marina");
  game.Close();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_THAT(ReadFile(entry.path()).value(), testing::AllOf(Not(HasSubstr("Marina")), Not(HasSubstr("19900307"))))
        << entry.path().filename();
  }
  game.Boot();
  EXPECT_EQ(Data().mStatistics.mIDCardNum, "110101199003070011");
  EXPECT_EQ(Data().gold, 5);
  game.Close();
  // The game outlives the local storage, so it must not be left pointing at it.
  game.environment.storage = &game.storage;
  std::filesystem::remove_all(folder);
}

// The key is made once and the identity stored once, so each needs a copy before it as much as the archive does.
TEST_F(ArchiveTest, IdentityOutlivesADamagedKeyOrItsFile) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pearlfall-identity-" + std::to_string(getpid()));
  // A byte too many, or one changed: a key of the right length that opens nothing.
  const std::pair<const char*, bool> damages[] = {{"preferences.json.key", false},
                                                  {"preferences.json.key", true},
                                                  {"preferences.json.personal", false},
                                                  {"preferences.json.personal", true}};
  // Four kinds of damage, each with and without the first copies, make eight runs, and each starts
  // from an empty folder.
  for (const auto& [damaged, inPlace] : damages) {
    // Stored by a build that kept no copy before them, and started once since.
    for (bool kept : {true, false}) {
      std::filesystem::remove_all(folder);
      FileStorage storage(folder);
      game.environment.storage = &storage;
      game.Boot();
      // Set straight in the archive; closing the game then stores it.
      Data().mStatistics = {.mIDCardName = "Marina", .mIDCardNum = "110101199003070011", .mIDCardState = 1};
      game.Close();
      if (!kept) {
        std::filesystem::remove(folder / "preferences.json.key.bak");
        std::filesystem::remove(folder / "preferences.json.personal.bak");
        game.Boot();
        // Called only to have the archive read, so that this start can make the missing copies
        // again.
        Data();
        game.Close();
      }
      std::string content = ReadFile(folder / damaged).value();
      // Flipping one bit in the middle keeps the length, so a check of the length alone would not
      // notice it. The other kind of damage adds a byte at the end.
      if (inPlace)
        content[content.size() / 2] ^= 0x20;
      else
        content += 'x';
      std::ofstream(folder / damaged, std::ios::binary) << content;

      game.Boot();
      // The name and the number must come back from the copy, and the damage must still be logged.
      EXPECT_EQ(Data().mStatistics.mIDCardName, "Marina") << damaged << kept << inPlace;
      EXPECT_EQ(Data().mStatistics.mIDCardNum, "110101199003070011") << damaged << kept << inPlace;
      ExpectError("unreadable");
      // Closed in each pass, because the storage it writes to ends with the pass.
      game.Close();
    }
  }
  game.environment.storage = &game.storage;
  std::filesystem::remove_all(folder);
}

TEST_F(ArchiveTest, LoginDaysCountForwardOnly) {
  EXPECT_EQ(Data().nowDay, 1);
  Skip(24h);
  game.Boot();
  EXPECT_EQ(Data().nowDay, 2);
  // The clock now stands before the first day. The count neither falls here nor rises when the
  // clock returns to the day already counted.
  Skip(-48h);
  EXPECT_EQ(ArchiveDao::GetLoginDay(), 2);
  Skip(48h);
  EXPECT_EQ(ArchiveDao::GetLoginDay(), 2);
}

TEST_F(ArchiveTest, CurrenciesCountWhatWasReceived) {
  std::vector<int> changes;
  ArchiveDao::goldChangeEvent().Add(Unowned{[&](int change) { changes.push_back(change); }});
  ArchiveDao::AddGold(-80);
  // Spending may take the gold below zero: 50 - 80 is -30. The total received counts gains only
  // and stays at 50.
  EXPECT_EQ(Data().gold, -30);
  EXPECT_EQ(Data().mStatistics.mUpGold, 50);
  EXPECT_EQ(changes, std::vector{-80});

  ArchiveDao::AddSavingPot(150);
  ArchiveDao::AddSavingPot(150);
  ArchiveDao::SavingPot2Diamond();
  // Two deposits of 150 come out as 200, not 300, and the pot is empty afterwards.
  EXPECT_EQ(Data().mStatistics.mUpDiamond, 200);
  EXPECT_EQ(Data().mSavingpot, 0);

  ToolDao::AddTool("fourthTool", -2);
  ToolDao::AddTool("fourthTool", 3);
  // Taking 2 from an empty bag leaves 0, not -2, so adding 3 gives 3. The total received ignores
  // the removal.
  EXPECT_EQ(Data().toolBag.GetToolByIndex(3)->count, 3);
  EXPECT_EQ(Data().toolBag.GetToolByIndex(3)->up, 3);
}

TEST_F(ArchiveTest, WinsAdvanceOnlyFromTheFurthestNormalLevel) {
  RestartOn(R"({"currentLv":12,"failCount":2,"mRMBCost":6,"lvData":[{"lv":12,"star":3},{"lv":5,"star":3}]})");
  LvDao::FinishLv(12, 1, true);
  // A special level shares its number with a normal one, so winning special level 12 must not move
  // the progress or reset the failures.
  EXPECT_EQ(std::pair(Data().currentLv, Data().failCount), std::pair(12, 2));
  LvDao::FinishLv(5, 1, false);
  // Winning an older level with fewer stars keeps its 3 stars, but does reset the failures.
  EXPECT_EQ(std::pair(LvDao::GetLvData(5, false)->star, Data().failCount), std::pair(3, 0));

  LvDao::FinishLv(12, 2, false);
  // Level 12 is the furthest normal one, so this win moves the progress to 13. Its stars become
  // those of this win, 2 in place of 3.
  EXPECT_EQ(std::pair(Data().currentLv, LvDao::GetLvData(12, false)->star), std::pair(13, 2));
  EXPECT_EQ(Data().mRMBCost, 0);
  // Only the win that advanced reaches the host. It still reports the cost of 6, which the archive
  // has set back to 0 by then.
  EXPECT_THAT(game.hostCalls, testing::ElementsAre(R"(Qel_Analy_MaxLevel("12"))", HasSubstr(R"("mRMBCost":6)")));
}

TEST_F(ArchiveTest, LivesStartTheirClockAtTheCap) {
  EXPECT_FALSE(HpDao::InInfinit());
  HpDao::LoseOneHp();
  Skip(60s);
  HpDao::AddHp(-9);
  // Losing 9 stops at 0. The clock was started by the first life lost and is not started again by
  // this loss.
  EXPECT_EQ(HpDao::GetCurrentHp(), 0);
  EXPECT_EQ(HpDao::GetLastHpCalTime(), "2026-03-02 10:00:00");
  HpDao::AddHp(8);
  // Eight lives are above the cap of 5, and reaching the cap sets the clock to the present time.
  EXPECT_EQ(HpDao::GetLastHpCalTime(), "2026-03-02 10:01:00");

  HpDao::AddInfinitTime(3600);
  HpDao::AddInfinitTime(3600);
  HpDao::LoseOneHp();
  EXPECT_EQ(HpDao::GetCurrentHp(), 8);
  // The two hours add up, from 10:01 to 12:01, and the life lost meanwhile is not taken.
  EXPECT_EQ(Data().hp.infinitExpireTime, "2026-03-02 12:01:00");
}

TEST_F(ArchiveTest, BoosterAdsComeTwiceADayTenMinutesApart) {
  ToolDao::WatchAdsGet();
  // Magic balls keep their own count of ads, so the booster's ad does not block them.
  EXPECT_TRUE(MagicBallDao::CanWatchAdsGet());
  Skip(600s);
  // The wait must be longer than 600 seconds: at 600 exactly it is not over, and at 601 it is.
  EXPECT_FALSE(ToolDao::CanWatchAdsGet());
  Skip(1s);
  EXPECT_TRUE(ToolDao::CanWatchAdsGet());
  ToolDao::WatchAdsGet();
  Skip(1h);
  // An hour is more than the wait, so it is the limit of two a day that refuses here. The next day
  // lifts it.
  EXPECT_FALSE(ToolDao::CanWatchAdsGet());
  Skip(24h);
  EXPECT_TRUE(ToolDao::CanWatchAdsGet());
}

TEST_F(ArchiveTest, TasksRememberBoosterThreeForTheDay) {
  TaskDao::RefreshData("", {{.gift = GiftData().AddGift(GiftType::Tool3, 1)}}, 1);
  TaskDao::RefreshData("", {{.count = 8, .needCount = 10}}, 2);
  // The second refresh brings no such gift, yet the flag from the first one must last.
  EXPECT_TRUE(Data().task.hasTool3);
  TaskDao::CollectTask(0, 5);
  // The count stops at what the task needs: 8 + 5 gives 10, not 13.
  EXPECT_EQ(Data().task.tasks[0].count, 10);
  // There is one task, at position 0, so position 1 is refused with an error.
  TaskDao::ReceiveGift(1);
  ExpectError("position 1");
  TaskDao::RefreshData("", {}, 0);
  EXPECT_FALSE(Data().task.hasTool3);
}

TEST_F(ArchiveTest, BeginningALevelTakesALifeAndKnowsTheNewestLevel) {
  RestartOn(R"({"currentLv":17,"hp":{"hp":3},"lvData":[{"lv":11,"star":2}]})");
  const auto run = GameRunTimeData::Instance();
  const auto begin = [&](int lv, bool special) {
    run->currentLv = lv;
    run->isSpecialLv = special;
    run->OnBeginLv();
    return std::pair(run->lastestLv, run->oldStarCount);
  };
  EXPECT_EQ(begin(17, false), std::pair(true, 0));
  game.Step();
  // Beginning the level took one of the 3 lives, and a single step of the game was enough to save
  // that.
  EXPECT_EQ(game.SavedField("hp.hp"), "2");
  EXPECT_EQ(begin(11, false), std::pair(false, 2));
  EXPECT_EQ(begin(1, true), std::pair(true, 0));
  LvDao::Failed(1, true);
  // The failure has left a record of the special level, so it no longer counts as new.
  EXPECT_EQ(begin(1, true), std::pair(false, 0));
}

// Special level 1 comes after level 16.
TEST_F(ArchiveTest, OnlyAWinThatIsStillTheNewestIsPlayedAgainByTheMap) {
  struct Case {
    int progress;
    const char* unshown;
    bool resumed;
  };
  // At progress 17 the newest normal win is level 16. Special level 1 is still fresh there, but
  // not at 40. Negative, unknown and very large numbers must be refused without upsetting the
  // arithmetic. A replay marked as older is resumed if its level has a win on record, as 5 has and
  // 6 has not.
  const Case cases[] = {
      {17, R"({"lv":16,"isSpecial":false})", true},
      {17, R"({"lv":1,"isSpecial":true})", true},
      {40, R"({"lv":1,"isSpecial":true})", false},
      {17, R"({"lv":5,"isSpecial":false})", false},
      {17, R"({"lv":16,"isSpecial":true})", false},
      {17, R"({"lv":17,"isSpecial":false})", false},
      {17, R"({"lv":-16,"isSpecial":false})", false},
      {17, R"({"lv":999,"isSpecial":true})", false},
      {17, R"({"lv":2147483647,"isSpecial":false})", false},
      {40, R"({"lv":5,"older":true})", true},
      {17, R"({"lv":6,"older":true})", false},
  };
  for (const auto& [progress, unshown, resumed] : cases) {
    SCOPED_TRACE(fmt::format("{} at {}", unshown, progress));
    // The largest integer gets a win on record too, so its case is not refused merely because the
    // win is missing.
    RestartOn(fmt::format(R"({{"currentLv":{},"mUnshownWin":{},"lvData":[{{"lv":5,"winCount":1}},)"
                          R"({{"lv":16,"winCount":1}},{{"lv":1,"isSpecial":true,"winCount":1}},)"
                          R"({{"lv":2147483647,"winCount":1}}]}})",
                          progress, unshown));
    const auto run = GameRunTimeData::Instance();
    // Wipes what the case before left in the run, so that the result comes from the record alone.
    run->Clear();
    run->ResumeUnshownWin();
    EXPECT_EQ(GameRunTimeData::justFinishLv(), resumed);
  }
}

// A show played again skips what it paid, and is not kept once nothing more is owed. What a damaged record names as
// paid is taken as paid, and a record of an earlier win pays nothing of a later one.
TEST_F(ArchiveTest, AShowPlayedAgainPaysOnlyWhatItHadNotPaid) {
  using namespace ShowReward;
  constexpr int kArea = kFirstArea << 1;
  struct Case {
    const char* unshown;
    int owes;
    bool levelPaid, areaPaid, kept;
  };
  // The paid number is a set of bits, 1 for the level and 8 for the area. Owing both with 1 paid
  // leaves the area open, so the record is kept; with -1 each bit is set and nothing is left. The
  // record of level 19 is stale at progress 21, so its bits do not count for level 20.
  const Case cases[] = {
      {R"({"lv":20})", kLevel, false, false, true},
      {R"({"lv":20,"paid":1})", kLevel, true, false, false},
      {R"({"lv":20,"paid":1})", kLevel | kArea, true, false, true},
      {R"({"lv":20,"paid":-1})", kLevel | kArea, true, true, false},
      {R"({"lv":20,"paid":8})", 0, false, true, false},
      {R"({"lv":19,"paid":-1})", kLevel, false, false, false},
  };
  for (const auto& [unshown, owes, levelPaid, areaPaid, kept] : cases) {
    SCOPED_TRACE(fmt::format("{} owing {}", unshown, owes));
    RestartOn(fmt::format(R"({{"currentLv":21,"mUnshownWin":{},"lvData":[{{"lv":19,"winCount":1}},)"
                          R"({{"lv":20,"winCount":1}}]}})",
                          unshown));
    const auto run = GameRunTimeData::Instance();
    run->Clear();
    run->ResumeUnshownWin();
    // Of a stale record, the win just played as the map has it.
    run->currentLv = 20;
    run->lastestLv = true;
    GameRunTimeData::lvResutl() = LvPlayResut::Win;
    run->BeginUnshownShow(owes);
    EXPECT_EQ(GameRunTimeData::Paid(kLevel), levelPaid);
    EXPECT_EQ(GameRunTimeData::Paid(kArea), areaPaid);
    EXPECT_EQ(Data().mUnshownWin.lv != 0, kept);
  }

  // The last of what is owed forgets the win in the same save as its grant, and nothing is paid outside a show.
  GameRunTimeData::PayReward(kArea);
  EXPECT_EQ(Data().mUnshownWin.lv, 0);
  RestartOn(R"({"currentLv":21,"mUnshownWin":{"lv":20},"lvData":[{"lv":20,"winCount":1}]})");
  GameRunTimeData::PayReward(kLevel);
  // No show has begun since the restart, so the payment is not noted, either in the run or in the
  // stored record.
  EXPECT_FALSE(GameRunTimeData::Paid(kLevel));
  EXPECT_EQ(Data().mUnshownWin.paid, 0);
}

// A replay is noted with what its level held before it, and played again with that, unless a show is owed already: a
// replay from the win screen of the newest level, or of the same replay, adds to that show.
TEST_F(ArchiveTest, AReplayIsNotedWithWhatItsLevelHeldUnlessAShowIsOwed) {
  struct Case {
    const char* unshown;
    int replayed;
    int lv;
    bool older;
    int oldStars;
    bool hadUseMB;
  };
  // With progress at 17, an owed show of level 16 stands, and so does an owed replay of the same
  // level, with its own 1 star. An owed replay of another level gives way to the new one, and so
  // does the stale record of level 3.
  const Case cases[] = {
      {R"({})", 5, 5, true, 2, true},
      {R"({"lv":16})", 16, 16, false, 0, false},
      {R"({"lv":5,"older":true,"before":{"hasUseMB":true}})", 7, 7, true, 2, true},
      {R"({"lv":7,"older":true,"oldStarCount":1})", 7, 7, true, 1, false},
      {R"({"lv":3})", 7, 7, true, 2, true},
  };
  for (const auto& [unshown, replayed, lv, older, oldStars, hadUseMB] : cases) {
    SCOPED_TRACE(fmt::format("{} then {}", unshown, replayed));
    RestartOn(fmt::format(R"({{"currentLv":17,"mUnshownWin":{},"lvData":[{{"lv":{},"star":2,"winCount":1}}]}})",
                          unshown, replayed));
    const auto run = GameRunTimeData::Instance();
    run->lastestLv = false;
    run->oldStarCount = 2;
    // The run as a replay leaves it: not the newest level, with 2 stars and a magic ball held
    // before it.
    RunState<BeforePlayEntity>() = {.hasUseMB = true};
    run->NoteUnshownWin(replayed, false);

    // Emptied before the resume, so the values checked below can come only from the stored record.
    RunState<BeforePlayEntity>() = {};
    run->Clear();
    run->ResumeUnshownWin();
    EXPECT_EQ(run->currentLv, lv);
    EXPECT_EQ(run->lastestLv, !older);
    EXPECT_EQ(run->oldStarCount, oldStars);
    EXPECT_EQ(RunState<BeforePlayEntity>().hasUseMB, hadUseMB);
  }
}

TEST_F(ArchiveTest, OnHuaweiTheAimLineEarnedBeforeALevelIsDrawnWholeInIt) {
  game.PatchAsset("Config/CommonConfig", R"({"mSDKType":"Huawei"})");
  for (const int earned : {0, 1}) {
    RestartOn(fmt::format(R"({{"mToolAbility":{{"mIntactLineMode":{}}}}})", earned));
    const auto run = GameRunTimeData::Instance();
    run->currentLv = 1;
    run->OnBeginLv();
    EXPECT_EQ(run->mIsIntactLine, earned == 1);
    // The earned line is spent at the start of the level: the run keeps it for this level, while
    // the archive goes back to 0.
    EXPECT_EQ(Data().mToolAbility.mIntactLineMode, 0);
  }
}

}  // namespace
