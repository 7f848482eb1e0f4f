#include "hud/battle/top_panel.h"

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "economy/magic_ball_buy_canvas.h"
#include "economy/tool_buy_canvas.h"
#include "hud/battle/collect_counter.h"
#include "hud/battle/role.h"
#include "hud/battle/score_bar.h"
#include "hud/result/lv_fail_buy_step_canvas.h"
#include "platform/host/host.h"
#include "support/board_fixture.h"

namespace {

class TopPanelTest : public BoardTest {
 protected:
  static UILvTopPanel& Panel() { return *Battle().topPanel; }

  // Ends a level that leaves a fish hanging from the red at (5, 1), by a win or by a fail and a revive, and checks
  // that the offer is gone while the level is decided and whether it is back after the revive.
  void EndAndExpectOffer(const char* offer, bool win, bool backAfterRevive) {
    if (win) {
      Launch(AimFor({5, 1}));
      game.WaitUntil("the win", [] { return Battle().battleStatus() == BattleStatus::Win; });
      EXPECT_FALSE(game.Find(offer)) << "during the win's bonus";
      game.WaitFor("LvWin2Canvas", 20);
      EXPECT_FALSE(game.Find(offer)) << "over the win screen";
      return;
    }
    Battle().AddCollectStepCount(-Battle().leftStepCount());
    game.WaitFor("LvFailBuyStepCanvas");
    EXPECT_FALSE(game.Find(offer)) << "beside the revive";
    LvFailBuyStepCanvas::Instance()->Relive(true);
    game.WaitUntil("the revive", [] { return !Battle().HasFinish(); });
    EXPECT_EQ(Battle().leftStepCount(), 5);
    EXPECT_EQ(static_cast<bool>(game.Find(offer)), backAfterRevive);
  }
};

TEST_F(TopPanelTest, FishAndCoinsAreGoalsAndShowOnceTheyHaveArrived) {
  Begin({{"G...RR...B"}, {{1, {3, 0}, "fishRed"}, {2, {9, 0}, "gold"}}, "R"});
  EXPECT_EQ(Panel().collectBtt->type(), elevelTargetType::gold);
  Launch(AimFor({5, 1}));
  game.WaitUntil("the fish", [] { return Panel().nowCount() == 1; });
  EXPECT_EQ(game.Label("collectBtt"), "0/2");
  game.Wait(3);
  EXPECT_EQ(game.Label("collectBtt"), "1/2");
}

TEST_F(TopPanelTest, InAChaseOnlyTheEscapingFishCounts) {
  Begin({{"G...RR...BB"}, {{1, {3, 0}, "fishRed"}, {2, {4, 0}, "gold"}, {1, {10, 0}, "EscapeFish"}}, "R", true});
  Shoot({5, 1});
  ExpectBoardInOrder();
  EXPECT_EQ(Panel().collectBtt->type(), elevelTargetType::escape);
  EXPECT_EQ(game.Label("collectBtt"), "0/1");
}

TEST_F(TopPanelTest, StarsCountAtOnceWhileTheBarCatchesUp) {
  Begin({{"RRGGBB"}});
  UILvScoreBar& bar = *Panel().scoreBar;
  EXPECT_EQ(bar.starCount(), 0);
  bar.AddScore(bar.goalScore() - 1);
  EXPECT_EQ(bar.starCount(), 2);
  bar.AddScore(bar.goalScore());
  game.Wait(0.9f);
  EXPECT_EQ(bar.starCount(), 3);
  EXPECT_FALSE(bar.HasFinishShow());
  game.Wait(0.2f);
  EXPECT_TRUE(bar.HasFinishShow());
}

TEST_F(TopPanelTest, TheSideGoalCountsPoppedAndDroppedBubblesUpToItsQuantity) {
  // Two reds and the ball pop, and a third red falls with the blue that it hangs on.
  Begin({{"G...RR..RR.", "....B", "....R"}, {}, "RR"});
  UILvBBCollectShow& counter = *Panel().mLvBBCollectShow;
  counter.ShowCollectFirstCell(5, [](const ARuntimeCell& cell) { return cell.colorType() == CellColorType::Red; });
  counter.OnStartLv({});
  Shoot({5, 1});
  ExpectBoardInOrder();
  EXPECT_EQ(game.Label("sideGoal"), "4/5");
  EXPECT_FALSE(game.Find("sideGoal/fullTip"));

  Shoot({8, 1});
  ExpectBoardInOrder();
  EXPECT_EQ(game.Label("sideGoal"), "5/5");
  EXPECT_TRUE(game.Find("sideGoal/fullTip"));
}

TEST_F(TopPanelTest, AimingFadesThePanelAndHoldsTheMermaidsPose) {
  Begin({{"RRGGBB"}});
  const auto pose = [] { return UILvRole::Instance()->skAni->CurrentAnimation(); };
  const auto group = Panel().object->Get<CanvasGroup>();
  game.Touch({0, 300});
  game.Wait(0.3f);
  EXPECT_FLOAT_EQ(group->alpha, 0.2f);
  game.Drag({0, -500});
  game.Wait(0.1f);
  EXPECT_THAT(pose(), testing::AnyOf("FS1", "FS2"));
  game.Wait(0.2f);
  EXPECT_EQ(pose(), "XH");
  EXPECT_EQ(group->alpha, 1);
}

TEST_F(TopPanelTest, ATooQuickReAimDoesNotKeepTheMermaidAiming) {
  Begin({{"RRGGBB"}});
  const auto pose = [] { return UILvRole::Instance()->skAni->CurrentAnimation(); };
  game.Touch({0, 300});
  game.Wait(0.2f);
  game.Drag({0, -500});
  game.Wait(0.1f);
  game.Drag({0, 300});
  game.Wait(0.4f);
  EXPECT_EQ(pose(), "XH") << "the cancel's return to idle still comes";
  game.Drag({10, 300});
  game.Wait(0.1f);
  EXPECT_THAT(pose(), testing::AnyOf("FS1", "FS2"));
  game.Release({0, -500});
}

TEST_F(TopPanelTest, StepsWonBeforeTheLevelAreAddedOnlyOnce) {
  game.onBoot.emplace_back([] { GameRunTimeData::Instance()->addStep = 3; });
  Begin({{"RRGGBB"}});
  const int steps = Battle().lvDesign()->stepCount;
  EXPECT_EQ(Battle().leftStepCount(), steps + 3);
  Scenes::Load("gamePlay");
  Play("wait 0.1\nturn");
  EXPECT_EQ(Battle().leftStepCount(), steps);
}

// The steps belong to the level that they were won for, even when it is left before they are added.
TEST_F(TopPanelTest, StepsWonBeforeALevelThatIsLeftAtOnceGoWithIt) {
  game.onBoot.emplace_back([] { GameRunTimeData::Instance()->addStep = 3; });
  Open({{"RRGGBB"}});
  game.Wait(0.4f);
  Scenes::Load("gamePlay");
  Play("wait 0.1\nturn");
  EXPECT_EQ(Battle().leftStepCount(), Battle().lvDesign()->stepCount);
}

// The offer of five steps belongs to the running battle: it must not stand over the result or beside the revive.
TEST_F(TopPanelTest, TheOfferOfStepsGoesWhenTheLevelIsDecidedAndComesBackOnlyWhileItCanBeTaken) {
  enum class End { Win, FailAndRevive };
  struct Case {
    const char* channel;
    bool offerTaken;
    End end;
    bool backAfterRevive;
  };
  const Case cases[] = {
      {"Mirta", false, End::Win, false},
      {"Mirta", false, End::FailAndRevive, true},
      {"Huawei", true, End::FailAndRevive, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{}, offer taken {}, revive {}", c.channel, c.offerTaken, c.end == End::FailAndRevive));
    game.PatchAsset("Config/CommonConfig", fmt::format(R"({{"mSDKType": "{}"}})", c.channel));
    game.Close();
    // The fish hangs from two red bubbles.
    Begin({{"G...RR", ""}, {{1, {3, 1}, "fishBlue"}}, "RRRR"});
    HostLink::Get().Attach(nullptr, RuntimePlatform::Editor);
    Battle().endless = false;
    Battle().AddCollectStepCount(6 - Battle().leftStepCount());
    Shoot({9, 0});
    EXPECT_FALSE(game.Find("addStepBtt")) << "five left: only the banner";
    Shoot({9, 1});
    ASSERT_TRUE(game.Find("addStepBtt")) << "four left";
    if (c.offerTaken) {
      game.Tap("addStepBtt");
      game.Step();
      ASSERT_EQ(Battle().leftStepCount(), 9);
      Battle().AddCollectStepCount(-6);
      Shoot({8, 0});
      EXPECT_FALSE(game.Find("addStepBtt")) << "taken once a level";
    }
    EndAndExpectOffer("addStepBtt", c.end == End::Win, c.backAfterRevive);
  }
}

// The low-steps banner comes with the first shot that leaves ten or fewer; a step token taken off before can make
// that fewer than ten, and the banner must not say ten then.
TEST_F(TopPanelTest, TheLowStepsBannerNamesTheStepsThatAreLeft) {
  Begin({{"G...RR", ""}, {{1, {3, 1}, "fishBlue"}}, "RRRR"});
  Battle().endless = false;
  Battle().AddCollectStepCount(12 - Battle().leftStepCount());
  Shoot({9, 0});
  EXPECT_FALSE(game.Find("left10Step")) << "eleven left";
  Battle().AddCollectStepCount(-2);
  Shoot({9, 1});
  ASSERT_TRUE(game.Find("left10Step"));
  EXPECT_EQ(game.Find("left10Step/text")->Get<Text>()->text, "8 bubbles left!");
}

// So is the wand's offer for a video, which Huawei makes at three steps left.
TEST_F(TopPanelTest, TheWandsOfferGoesWhenTheLevelIsDecidedAndComesBackOnlyUntaken) {
  const struct {
    bool taken, win, backAfterRevive;
  } cases[] = {{false, true, false}, {false, false, true}, {true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("taken {}, win {}", c.taken, c.win));
    game.PatchAsset("Config/CommonConfig", R"({"mSDKType": "Huawei"})");
    game.Close();
    // The fish hangs from two red bubbles.
    Begin({{"G...RR", ""}, {{1, {3, 1}, "fishBlue"}}, "RRRR"});
    HostLink::Get().Attach(nullptr, RuntimePlatform::Editor);
    Battle().endless = false;
    Battle().AddCollectStepCount(4 - Battle().leftStepCount());
    Shoot({9, 0});
    ASSERT_TRUE(game.Find("tool3OfferBtt"));
    if (c.taken) {
      game.Tap("tool3OfferBtt");
      game.Wait(0.5f);
    }
    EndAndExpectOffer("tool3OfferBtt", c.win, c.backAfterRevive);
  }
}

// A dialog that sells a booster or a magic ball, opened while the winning shot flies, closes with the decision; one
// that went to the shop for want of money does not come back when the shop closes.
TEST_F(TopPanelTest, ADialogThatSellsForTheBattleClosesWhenTheLevelIsDecided) {
  for (const bool toTheShop : {false, true}) {
    for (const char* control : {"gaugeGreen", "tool2"}) {
      SCOPED_TRACE(fmt::format("{}{}", control, toTheShop ? ", to the shop" : ""));
      game.Close();
      // The fish hangs from two red bubbles.
      Begin({.rows = {"G...RR", ""},
             .extras = {{1, {3, 1}, "fishBlue"}},
             .balls = "RRRR",
             .gauges = {{5, false, CellColorType::Green}}});
      Battle().endless = false;
      ArchiveDao::AddGold(-ArchiveDao::GetGold());
      ArchiveDao::AddDiamond(-ArchiveDao::GetDiamond());
      Launch(AimFor({5, 1}));
      game.Tap(control);
      ASSERT_TRUE(game.Find("MagicBallBuyCanvas") || game.Find("ToolBuyCanvas"));
      if (toTheShop) {
        game.Find("MagicBallBuyCanvas") ? MagicBallBuyCanvas::Instance()->Buy() : ToolBuyCanvas::Instance()->Buy();
        ASSERT_TRUE(game.Find("ShopCanvas"));
      }
      game.WaitUntil("the win", [] { return Battle().battleStatus() == BattleStatus::Win; });
      game.Wait(1);
      if (toTheShop) game.Back();
      game.Wait(1);
      EXPECT_FALSE(game.Find("MagicBallBuyCanvas") || game.Find("ToolBuyCanvas"));
    }
  }
}

// The loading screen covers the first moments of the battle, which must not be all that the banner gets.
TEST_F(GameTest, AHardLevelsBannerCanBeRead) {
  Play("reach 2\npatch Map/Lv/lv2 {\"hardMode\": 1}\nlaunch gameHome\nstart 2");
  Play("wait-scene gamePlay\nwait-gone LoadingCanvas\nwait 0.6");
  EXPECT_EQ(game.WaitFor("hardLevel/band", 0)->Get<Skeleton>()->CurrentAnimation(), "XH");
  Play("turn\nexpect-no hardLevel");
}

}  // namespace
