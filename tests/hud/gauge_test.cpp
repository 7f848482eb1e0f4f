/*
 * Follows the magic ball gauges from the first unit to the ball they hand over. Matches, purchases
 * or the opening show fill a gauge; a tap on a full one changes the current ball, and the shot
 * that follows decides when it may fill again. The tests drive this through real shots and taps,
 * or call the gauge's own handlers where the exact amount or moment matters. Most of them guard an
 * overlap, such as a tap while a ball leaves or a payment that arrives late.
 */
#include "data/game_run_time_data.h"
#include "data/lv_cell_config.h"
#include "framework/popups/input_switches.h"
#include "hud/battle/magic_ball_panel.h"
#include "hud/prelevel/start_sequence.h"
#include "support/board_fixture.h"

namespace {

using enum CellColorType;

class GaugeTest : public BoardTest {
 protected:
  void BeginWith(std::vector<MagicBallSettingDomain> gauges) {
    Begin({.rows = {"RRR...GB...", "RR"}, .balls = "RR", .gauges = std::move(gauges)});
  }
  // Dereferences the lookup, so the colour must be one that the level gave a gauge.
  static UILvMagicBallShow& Gauge(CellColorType color) { return *Battle().magicBallPanel->GetShowByColor(color); }
  static std::string Ball() { return Battle().cellSpawn->nowRtCell()->design()->name; }
  void AwaitReady(CellColorType color) {
    game.WaitUntil("a full gauge", [color] { return Gauge(color).IsReady(); });
  }
};

TEST_F(GaugeTest, AShotGivesAboutOneUnit) {
  // l is a bubble taken by a match, d one that drops.
  const std::pair<std::string, std::string> cases[] = {
      {"lll", "1/3"}, {"d", "0.5/3"}, {"ddd", "1/3"}, {"dll", "1.5/3"}, {"ld", "1/3"}};
  BeginWith({{.count = 3, .colorType = Red}});
  for (const auto& [cells, text] : cases) {
    // Init starts each case from an empty gauge; otherwise the amounts would add up.
    Gauge(Red).Init(*Battle().lvDesign());
    // A bubble of another colour must leave this gauge alone.
    Gauge(Red).OnBlastCellBoom(Blue, false);
    for (const char cell : cells) Gauge(Red).OnBlastCellBoom(Red, cell == 'd');
    EXPECT_EQ(game.Label("gaugeRed"), text) << cells;
  }
}

TEST_F(GaugeTest, OnlyTheLevelsColoursShowAndOnlyAMatchsOwnFills) {
  // Blue is listed with a count of 0 and yellow is not listed, and neither may show a gauge.
  BeginWith({{.count = 4, .colorType = Red}, {.count = 4, .colorType = Green}, {.count = 0, .colorType = Blue}});
  EXPECT_FALSE(game.Find("gaugeBlue") || game.Find("gaugeYellow"));
  Shoot({2, 1});
  EXPECT_EQ(game.Label("gaugeRed"), "1/4");
  EXPECT_EQ(game.Label("gaugeGreen"), "0/4");
}

TEST_F(GaugeTest, TheMagicBallsOwnShotDoesNotRefillIt) {
  BeginWith({{.count = 2, .preFill = true, .colorType = Red}});
  EXPECT_EQ(game.Find("gaugeRed/ball")->Get<Skeleton>()->CurrentAnimation(), "HONG_XH");
  game.Tap("gaugeRed");
  // The second tap finds the gauge no longer full, which would normally lead to the purchase
  // dialog.
  game.Tap("gaugeRed");
  EXPECT_FALSE(game.Find("MagicBallBuyCanvas")) << "a tap while it drains";
  EXPECT_EQ(Ball(), "redMB");
  Shoot({2, 1});
  EXPECT_EQ(game.Label("gaugeRed"), "0/2");
  // An ordinary shot elsewhere ends the magic ball's turn; after it a red bubble counts again, and
  // one unit makes 1/2.
  Shoot({7, 1});
  Gauge(Red).OnBlastCellBoom(Red, false);
  EXPECT_EQ(game.Label("gaugeRed"), "1/2");
}

TEST_F(GaugeTest, ASecondColourTappedAsTheBallLeavesGoesWithIt) {
  BeginWith({{.count = 1, .preFill = true, .colorType = Red}, {.count = 1, .preFill = true, .colorType = Yellow}});
  game.Tap("gaugeRed");
  ASSERT_EQ(Ball(), "redMB");
  std::string launched;
  // Reads the ball at the moment of launch, since by the end of the shot the next one has taken
  // its place.
  Battle().shootHandler->onShootEvent.Add(&Battle(), [&] { launched = Ball(); });
  const Vec2 aim = AimFor({7, 1});
  game.Touch(aim);
  game.Release(aim);
  game.Tap("gaugeYellow");
  AwaitShotEnd();
  EXPECT_EQ(launched, "redAndYellowMB");
  EXPECT_EQ(Ball(), "red") << "the next ball had the pair for the price of one colour";
}

TEST_F(GaugeTest, AColourStillCombiningWhenTheLevelIsWonLeavesTouchOffForTheWin) {
  // The fish hangs from two red bubbles; a red magic ball waits behind the red ball that drops it.
  Begin({.rows = {"G...RR", ""},
         .extras = {{1, {3, 1}, "fishBlue"}},
         .balls = "RR",
         .gauges = {{.count = 1, .preFill = true, .colorType = Yellow}}});
  Battle().endless = false;
  Load("redMB");
  // Swaps the loaded magic ball behind the plain red one, so that the plain ball is shot first.
  Battle().cellSpawn->SwitchCellPos();
  AwaitShotEnd();
  // A tap a moment before the decision: the combining outlasts it.
  Battle().decidedLvEvent.Add(&Battle(), [](bool) {
    Battle().cellSpawn->UseMagicBall(LvCellConfig::Instance().GetMagicBallByColorType(Yellow));
  });
  bool shown = false;
  Battle().finishLvEvent.Add(&Battle(), [&](bool) { shown = true; });
  Launch(AimFor({5, 1}));
  game.WaitUntil("the decision", [] { return Battle().HasFinish(); });
  // Half a second after the decision the combining could already have ended and given touch back;
  // the win must still hold it off.
  game.Wait(0.5f);
  EXPECT_FALSE(UIEventSystem::EnableInput()) << "the settings could leave a level already won";
  game.WaitUntil("the win screen", [&] { return shown; });
  EXPECT_TRUE(UIEventSystem::EnableInput());
}

TEST_F(GaugeTest, FilledUsedAndBoughtAgainBeforeAShotItShowsFullAgain) {
  BeginWith({{.count = 5, .colorType = Green}});
  int fills = 0;
  Gauge(Green).onFullEvent.Add(&Battle(), [&](UILvMagicBallShow&) { ++fills; });
  Gauge(Green).OnFinishBuy(Green);
  // The purchase has been credited but the ring is still filling, so this tap must change nothing.
  game.Tap("gaugeGreen");
  EXPECT_EQ(Ball(), "red") << "a tap before the ring has filled";
  AwaitReady(Green);
  game.Tap("gaugeGreen");
  // Bought again with no shot in between: the gauge has to fill a second time and end on its full
  // look, not on the counter.
  Gauge(Green).OnFinishBuy(Green);
  game.Wait(2);
  EXPECT_EQ(fills, 2);
  EXPECT_FALSE(game.Find("gaugeGreen/normalShowRoot"));
  EXPECT_EQ(game.Find("gaugeGreen/ball")->Get<Skeleton>()->CurrentAnimation(), "ZI_XH");
}

TEST_F(GaugeTest, ALatePaymentFillsTheGaugeThatItWasFor) {
  BeginWith({{.count = 5, .colorType = Red}, {.count = 5, .colorType = Blue}});
  Play("tap gaugeRed\ntap moneyBtt\nwait-for payBtt");
  // Blue is touched while the payment for red is still open. The payment must go to the gauge it
  // was started from, not to the one used last.
  Gauge(Blue).GuideToUse();
  Play("tap payBtt\nwait 1");
  EXPECT_TRUE(Gauge(Red).IsFull());
  EXPECT_FALSE(Gauge(Blue).IsFull());
}

TEST_F(GaugeTest, TheAbilityShowFillsAGaugeAndAComboEarnsOneRainbow) {
  BeginWith({{.count = 5, .colorType = Yellow}});
  const auto panel = FindInScene<AbilityBeforePanel>();
  bool ended = false;
  panel->StartRoutine(panel->Presenting(panel->AllTrays(), {panel, [&] { ended = true; }}));
  game.WaitUntil("the show's end", [&] { return ended; });
  EXPECT_TRUE(Gauge(Yellow).IsReady());
  EXPECT_FALSE(game.Find("trays"));

  GameRunTimeData::Instance()->mIsComboRainbow = true;
  panel->OnCombo(3);
  game.Tap("tool2");
  EXPECT_EQ(Ball(), "allColorPrimit");
  // The combo of 3 has used up the one rainbow, so a longer combo must not bring another free use.
  panel->OnCombo(4);
  EXPECT_FALSE(game.Find("tool2/freeUseIcon"));
}

TEST_F(GaugeTest, ItNeverReplacesABoosterAndKeepsItsChargeWithoutAPlainBall) {
  BeginWith({{.count = 1, .preFill = true, .colorType = Red}});
  Load("nineBomb");
  game.Tap("gaugeRed");
  EXPECT_EQ(Ball(), "redMB");
  // The booster has moved to the waiting place instead of being lost.
  EXPECT_EQ(Battle().cellSpawn->readyRtCell()->design()->name, "nineBomb");

  game.Wait(1);
  // Both places now hold special balls, so the refilled gauge has nothing to change and must stay
  // ready after the tap.
  Gauge(Red).FullPower();
  AwaitReady(Red);
  game.Tap("gaugeRed");
  EXPECT_TRUE(Gauge(Red).IsReady());
}

}  // namespace
