/*
 * Checks how a level comes to its end: by a win, by running out of steps, or by failing to load,
 * and what bought or granted steps and boosters change near that point. BeginWithSteps opens a
 * small board with a set number of steps and records each finish event in results. The tests then
 * shoot and wait for the decision, or for the finish event that follows it. ChaseTest reuses this
 * for levels in which a fish moves from waypoint to waypoint.
 */
#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "elements/protocol/runtime_cell.h"
#include "elements/specials/escape_fish.h"
#include "framework/popups/input_switches.h"
#include "hud/battle/top_panel.h"
#include "platform/host/host.h"
#include "support/board_fixture.h"

namespace {

class BattleResultTest : public BoardTest {
 protected:
  void BeginWithSteps(const Sketch& sketch, int steps) {
    Begin(sketch);
    ASSERT_FALSE(Battle().topPanel->HasFinish());
    Battle().endless = false;
    // Adds the difference, which may be negative: with 20 steps left and 1 wanted it adds -19.
    Battle().AddCollectStepCount(steps - Battle().leftStepCount());
    Battle().finishLvEvent.Add(&Battle(), [this](bool won) { results.push_back(won); });
  }
  void AwaitDecision() {
    // This returns once the outcome is decided. The finish event may come later, so tests that
    // need it wait for results to fill.
    game.WaitUntil("the result", [] { return Battle().HasFinish(); });
  }

  // The fish hangs from two red bubbles.
  Sketch hangingFish{{"G...RR", ""}, {{1, {3, 1}, "fishBlue"}}, "R"};
  // One entry for each finish event, true for a win; a second entry means that the level ended
  // twice.
  std::vector<bool> results;
};

TEST_F(BattleResultTest, TheLastStepCanWin) {
  BeginWithSteps(hangingFish, 1);
  // The red ball joins the reds at 4,0 and 5,0, and the fish falls with them. The same shot uses
  // up the only step, so the win must count before the empty step count does.
  Launch(AimFor({5, 1}));
  AwaitDecision();
  EXPECT_EQ(Battle().battleStatus(), BattleStatus::Win);
}

// The steps left at the win, which the chapter goals and the telemetry read, are never fewer than none.
TEST_F(BattleResultTest, LosingTheLastStepsDoesNotFailAShotThatWins) {
  struct Case {
    int steps, stepCell;
  };
  // The shot and the step cell would bring the counts to 3 - 1 - 5 = -3 and 1 - 1 - 2 = -2; both
  // must be reported as 0.
  for (const auto [steps, stepCell] : {Case{3, -5}, {1, -2}}) {
    SCOPED_TRACE(fmt::format("{} steps, a step cell of {}", steps, stepCell));
    Sketch sketch = hangingFish;
    sketch.extras.push_back({2, {5, 0}, "step", stepCell});
    // Otherwise the win of the case before would end the wait for the win screen at once.
    results.clear();
    BeginWithSteps(sketch, steps);
    Launch(AimFor({5, 1}));
    AwaitDecision();
    EXPECT_EQ(Battle().battleStatus(), BattleStatus::Win);
    game.WaitUntil("the win screen", [this] { return !results.empty(); });
    EXPECT_EQ(Battle().winLeftStep(), 0);
  }
}

TEST_F(BattleResultTest, ALevelIsWonOnlyOnce) {
  BeginWithSteps(hangingFish, 4);
  Launch(AimFor({5, 1}));
  AwaitDecision();
  // Steps and a direct win are asked for twice, before the win screen and again after it. Neither
  // may finish the level anew or change the steps left at the win, which stay at 4 - 1 = 3.
  Battle().AddBuyStepCount(5, true);
  Battle().DirectWin();
  game.WaitUntil("the win screen", [this] { return !results.empty(); });
  Battle().AddBuyStepCount(5, true);
  Battle().DirectWin();
  game.Wait(2);
  EXPECT_EQ(results, std::vector{true});
  EXPECT_EQ(Battle().winLeftStep(), 3);
}

TEST_F(BattleResultTest, RunningOutOfStepsFailsUntilMoreAreBought) {
  BeginWithSteps(hangingFish, 1);
  // Nothing touches slot 9,0, so the red ball only sticks there and the last step is spent for
  // nothing.
  Launch(AimFor({9, 0}));
  AwaitDecision();
  EXPECT_EQ(Battle().battleStatus(), BattleStatus::Fail);
  EXPECT_FALSE(Battle().shootHandler->CanAim());
  Battle().AddBuyStepCount(5, false);
  AwaitShotEnd();
  EXPECT_EQ(Battle().leftStepCount(), 5);
  EXPECT_TRUE(Battle().cellSpawn->nowRtCell());
}

// Steps bought with one left, as the offer near the end sells them, find a ball at the front and none behind it.
TEST_F(BattleResultTest, StepsBoughtWithABallInFrontFillTheSlotsBehindIt) {
  BeginWithSteps(hangingFish, 2);
  Launch(AimFor({9, 0}));
  AwaitShotEnd();
  // One step is left for the one ball in front, which is why the slot behind it is empty before
  // the purchase.
  ASSERT_EQ(Battle().leftStepCount(), 1);
  ASSERT_FALSE(Battle().cellSpawn->readyRtCell());
  Battle().AddBuyStepCount(5, false);
  EXPECT_TRUE(Battle().cellSpawn->readyRtCell());

  // With the slot behind the front left empty, a third slot and a swap took the front ball away for good.
  Load("towReady");
  Battle().cellSpawn->SwitchCellPos();
  EXPECT_TRUE(Battle().cellSpawn->nowRtCell());
}

TEST_F(BattleResultTest, AMissingOrDamagedLevelCostsNoLifeAndLeadsBackToTheMap) {
  game.PatchAsset("Map/Lv/lv3", R"({"_rowCount": 0})");
  for (const auto& [lv, error] : {std::pair(9999, "there is no level"), std::pair(3, "Map/Lv/lv3: _rowCount")}) {
    SCOPED_TRACE(lv);
    int lives = 0;
    game.onBoot = {[&, lv = lv] {
      GameRunTimeData::Instance()->currentLv = lv;
      // Read at boot, before the level starts, so that a life taken for the level would show as a
      // difference at the end.
      lives = ArchiveData::Data().hp.hp;
    }};
    game.Launch("gamePlay");
    game.Step();
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(testing::HasSubstr(error)));
    Play("wait-scene gameHome");
    EXPECT_EQ(ArchiveData::Data().hp.hp, lives);
  }
}

TEST_F(BattleResultTest, AVideosBoosterWaitsForAPlainBallToReplace) {
  const auto front = [] { return Battle().cellSpawn->nowRtCell()->design()->name; };
  Begin({{"RYGBRYGBRYG", " GBRYGBRYGB", "RYGBRYGBRYG"}});
  Load("allColor");
  Load("allColor");
  Battle().ClickAdsToTool3Btn();
  Play("tap finishBtt\nwait 1");
  // The front ball is a special one, so the booster has to wait although it has been granted.
  EXPECT_EQ(front(), "allColorPrimit");

  Launch(AimFor({0, 3}));
  // The front is empty for a while between shots, so it is tested before front() reads its name.
  game.WaitUntil("the booster", [&] { return Battle().cellSpawn->nowRtCell() && front() == "fourthTool"; });
  EXPECT_FALSE(Battle().shootHandler->shooting());
  Shoot({9, 3});
  EXPECT_NE(front(), "fourthTool") << "it is granted once";
}

TEST_F(BattleResultTest, AMermaidWhoEntersAfterTheStartTipLeavesInputOn) {
  game.PatchAsset("Skeletons/mermaid", R"({"animations": {"RC": {"length": 8}}})");
  Begin(hangingFish);
  EXPECT_TRUE(Battle().cellSpawn->nowRtCell()) << "her entry is what fills the shooter";
  // Longer than the entry of length 8 patched in above, so the entry is over when input is
  // checked.
  game.Wait(10);
  EXPECT_TRUE(UIEventSystem::EnableInput());
}

TEST_F(BattleResultTest, StepsWonBeforeTheLevelLetNoShotGoUntilTheStartIsOver) {
  game.onBoot.emplace_back([] { GameRunTimeData::Instance()->addStep = 3; });
  Open(hangingFish);
  Action go;
  // The handler keeps the continuation instead of calling it, which holds the start open until the
  // test calls go.
  Battle().beforeStartEvent.Add(&Battle(), [&](Action onDone) { go = onDone; });
  const int steps = Battle().lvDesign()->stepCount;
  game.WaitUntil("the steps", [&] { return Battle().leftStepCount() == steps + 3; });
  EXPECT_FALSE(Battle().shootHandler->CanAim());
  game.WaitUntil("the handlers", [&] { return bool(go); });
  game.Wait(1);
  // Neither the arrival of the steps nor the call of the handlers may open the shooter; only the
  // continuation does.
  EXPECT_FALSE(Battle().shootHandler->CanAim());
  go();
  EXPECT_TRUE(Battle().shootHandler->CanAim());
}

// The last shot is still in the air when the video's reward comes.
TEST_F(BattleResultTest, TheVideoOfferOfStepsIsPutAwayOnceUsed) {
  for (const char* channel : {"Huawei", "Tarvo"}) {
    game.PatchAsset("Config/CommonConfig", fmt::format(R"({{"mSDKType": "{}"}})", channel));
    // Closing writes the save, so it has to come before the patch.
    game.Close();
    game.PatchSave(R"({"lvData": [{"lv": 2, "failCount": 3}]})");
    BeginWithSteps(hangingFish, 2);
    HostLink::Get().Attach(nullptr, RuntimePlatform::Editor);
    Shoot({9, 0});
    // This spends the second of the two steps, so the 5 expected below come from the reward alone.
    Launch(AimFor({8, 0}));
    game.Tap("addStepBtt");
    game.Step();
    EXPECT_FALSE(game.Find("addStepBtt")) << channel;
    EXPECT_EQ(Battle().leftStepCount(), 5);
    // A second use of the offer must add nothing: the count stays at 5 and does not become 10.
    Battle().StepBuyButtonClick();
    game.Wait(2);
    EXPECT_EQ(Battle().leftStepCount(), 5) << channel;
    EXPECT_EQ(Battle().battleStatus(), BattleStatus::Running);
  }
}

class ChaseTest : public BattleResultTest {
 protected:
  static std::optional<GridPos> Fish() {
    // Held in one variable, so that the search result and the end it is compared with belong to
    // the same list.
    const auto cells = Grid().mAllCells();
    const auto fish = std::ranges::find_if(cells, &ARuntimeCell::isEscapeFish);
    return fish == cells.end() ? std::nullopt : std::optional((*fish)->pos);
  }
};

TEST_F(ChaseTest, EachTouchSendsTheFishOnAndTheLastCatchesIt) {
  BeginWithSteps({.rows = {"RYGBR.GBRYG", " RYGB.YGBRY", "RYGBR.GBRYG", ""},
                  .extras = {{1, {5, 0}, "EscapeFish"}, {1, {8, 3}, "EscapeFish"}},
                  .chase = true},
                 20);
  // The fish starts at the waypoint listed last and moves towards the first.
  EXPECT_EQ(Fish(), GridPos(8, 3)) << "the waypoint is a plain bubble until the fish gets there";
  Shoot({8, 4});
  EXPECT_EQ(Fish(), GridPos(5, 0));
  ExpectBoardInOrder();
  // Stands in for a second touch. No waypoint is left after 5,0, so the push catches the fish and
  // wins the level.
  Battle().mEscapeFishManager.PushOnce();
  AwaitDecision();
  EXPECT_EQ(Battle().battleStatus(), BattleStatus::Win);
}

TEST_F(ChaseTest, AWaypointThatHungOnTheFishWaitsForIt) {
  // The waypoint at 7,1 is held only by way of the fish below it.
  BeginWithSteps({.rows = {"...R", " ...Y", "....GBG"},
                  .extras = {{1, {7, 2}, "EscapeFish"}, {1, {7, 1}, "EscapeFish"}, {1, {3, 0}, "EscapeFish"}},
                  .chase = true},
                 20);
  Battle().mEscapeFishManager.PushOnce();
  game.WaitUntil("the fish's arrival", [] { return Battle().mEscapeFishManager.state() < 0; });
  EXPECT_TRUE(Fish());
  ExpectBoardInOrder();
}

TEST_F(ChaseTest, ASwimToAWaypointThatIsAlreadyGoneEndsAtOnce) {
  BeginWithSteps({.rows = {"RYGBR.GBRYG", " RYGB.YGBRY", ""}, .extras = {{1, {5, 0}, "EscapeFish"}}, .chase = true},
                 20);
  ARuntimeCell& fish = *Grid().GetRtCell({5, 0});
  bool ended = false;
  fish.CustomView<UILvEscapeFishNodeUI>()->PlayFlyFollowAni(fish.uiNode()->object, nullptr,
                                                            Unowned{[&] { ended = true; }}, false);
  // Checked without a step of the game in between, so the callback must have run inside the call.
  EXPECT_TRUE(ended);
}

}  // namespace
