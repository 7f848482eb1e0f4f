/*
 * Checks how the goal tips and collect announcements share the screen with play: when shooting and
 * touch are released, and that one showing leaves nothing behind that spoils the next.
 */
#include "map/goals/goal_tip.h"

#include "framework/popups/input_switches.h"
#include "playtest/bot.h"
#include "support/game_test.h"

namespace {

class GoalTip : public GameTest {
 protected:
  void OpenChapterTwoLevel() {
    // The level asset must be replaced before OpenLevel reads it.
    game.SetAsset("Map/Lv/lv25", *ReadFile("tests/fixtures/stripes.json"));
    OpenLevel(game, 25);
  }
};

TEST_F(GoalTip, ShootingStartsWhenTheIconLandsBeforeTheTipHasPlayedOut) {
  // With an animation of 100 seconds the turn can only come in time if the landing icon releases
  // it, not the end of the tip.
  game.PatchAsset("Skeletons/Map/fanfare", R"({"animations": {"TC": {"length": 100}}})");
  OpenChapterTwoLevel();
  EXPECT_TRUE(Bot(game).AwaitTurn());
}

TEST_F(GoalTip, ShootingStartsWithoutATemplate) {
  // An empty prefab leaves no tip whose end could start the turn; the logged error is expected.
  game.SetAsset("Prefabs/Canvas/Chapter/MapBattleTip2", "{}");
  OpenChapterTwoLevel();
  EXPECT_TRUE(Bot(game).AwaitTurn());
  ExpectError("MapBattleTip2");
}

TEST_F(GoalTip, AnIconStillInTheAirDoesNotCutTheNextShowingShort) {
  OpenChapterTwoLevel();
  Bot(game).AwaitTurn();
  ASSERT_TRUE(game.Find("MapBattleTip2"));
  // The first tip is still up, so its icon may land during this second showing and must not end
  // it.
  MapBattleShowCanvas::ShowChapterTip(1, "1/1");
  game.WaitUntil("the tip to go", [&] { return !game.Find("MapBattleTip2"); });
  EXPECT_TRUE(UIEventSystem::EnableInput());
}

// Chapter five's tip of a win with steps to spare plays out during the bonus throws, which keep touch off until the win
// screen: a tap on the settings meanwhile would open them over it.
TEST_F(GoalTip, TheTipOfAWinLeavesTouchOffUntilTheWinScreen) {
  Play("asset Map/Lv/lv85 tests/fixtures/one_shot_win.json\nreach 85\nlaunch gameHome\nstart 85\nturn\ntap-at 0 200");
  game.WaitFor("MapBattleTip5/showRoot");
  game.WaitUntil("the tip to go", [&] { return !game.Find("MapBattleTip5/showRoot"); });
  // The tip has ended but the bonus throws go on, so its end must not switch touch back on.
  EXPECT_FALSE(UIEventSystem::EnableInput());
  game.WaitFor("LvWin2Canvas", 20);
  EXPECT_TRUE(UIEventSystem::EnableInput());
}

TEST_F(GoalTip, AnAnnouncementFitsItsIconAndShowsAgainAfterAFlight) {
  OpenChapterTwoLevel();
  Bot(game).AwaitTurn();
  const auto canvas = FinitCollectBBShowCanvas::Instance();
  const Sprite* icon = game.Find("settingsBtt")->Get<Image>()->sprite;
  canvas->ShowNoCount(icon, "", true);
  const Vec2 size = game.Find("scaleRoot/icon")->size;
  // The icon is scaled by its longer side, which keeps its proportions.
  EXPECT_FLOAT_EQ(std::max(size.x, size.y), 80);
  game.Wait(5);
  EXPECT_FALSE(canvas->object->ActiveSelf());

  // The canvas has just hidden itself after a flight; showing it again must start the count from
  // 0.
  canvas->Show(icon, 12, "", false);
  EXPECT_EQ(game.Label("scaleRoot/countTxt"), "0/12");

  InfinitCollectBBShowCanvas::Instance()->Show(icon, "pearls");
  Play("expect-label InfinitCollectBBShowCanvas/desTxt pearls\nwait-gone InfinitCollectBBShowCanvas");
}

}  // namespace
