#include "economy/battle_test.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "support/board_fixture.h"

namespace {

using enum CellColorType;

class LevelGuide : public EconomyBattleTest {
 protected:
  int Hands() {
    game.Wait(1);
    return static_cast<int>(game.FindAll("GuidHand").size());
  }
  void Fill(CellColorType color) { Gauge(color)->OnFinishBuy(color); }
};

TEST_F(LevelGuide, AHandStaysUntilItsOwnControlIsUsed) {
  const std::tuple<int, const char*> cases[] = {
      {3, "swapBtt"}, {12, "tool2"}, {13, "tool1"}, {14, "tool3"}, {22, "tool4"}};
  for (const auto& [lv, control] : cases) {
    Patch(R"({"toolBag": {"tools": [{"toolName": "towReady", "count": 1}]}})");
    StartLevel(lv);
    if (lv != 13) game.Tap("tool1");
    ASSERT_EQ(Hands(), 1) << lv;
    const Ref<Object> target = game.Find(control);
    EXPECT_TRUE(target->LocalRect().Contains(target->ToLocal(game.Find("GuidHand")->WorldPosition()))) << lv;
    game.Tap(control);
    EXPECT_EQ(Hands(), 0) << lv;
  }
}

TEST_F(LevelGuide, GaugesFullFromTheStartGetOneSetOfHands) {
  game.PatchAsset(
      "Map/Lv/lv10",
      R"({"magicBalls": [{"count": 5, "preFill": true, "colorType": 0}, {"count": 5, "preFill": true, "colorType": 2}]})");
  StartLevel(10);
  EXPECT_EQ(Hands(), 2);
  game.Tap("gaugeRed");
  EXPECT_EQ(Hands(), 1);
  Fill(Red);
  game.Wait(2);
  EXPECT_EQ(Hands(), 1);
}

TEST_F(LevelGuide, TheClickGuideWaitsForAllGaugesAndForwardsEachTap) {
  game.PatchAsset("Map/Lv/lv19",
                  R"({"magicBalls": [{"count": 5, "preFill": true, "colorType": 0}, {"count": 5, "colorType": 1}]})");
  StartLevel(19);
  EXPECT_EQ(Hands(), 0);
  Fill(Yellow);
  game.Wait(2);
  EXPECT_EQ(Hands(), 2);
  game.Tap("catcher");
  EXPECT_EQ(Hands(), 1);
  game.Tap("catcher");
  EXPECT_EQ(Hands(), 0);
  EXPECT_FALSE(game.Find("clickGuide"));
  EXPECT_FALSE(Gauge(Red)->IsFull() || Gauge(Yellow)->IsFull());
}

TEST_F(LevelGuide, Level7LeadsToThePurchaseDialogAfterTheFirstCharge) {
  StartLevel(7);
  EXPECT_EQ(Hands(), 0);
  Gauge(Red)->OnBlastCellBoom(Red, false);
  EXPECT_EQ(Hands(), 1);
  Play("tap catcher\ntap advice\nwait 0.2\ntap advice\nwait-gone RoleSimpleGuidPanel 0.2\nexpect MagicBallBuyCanvas");
  EXPECT_EQ(Hands(), 0);
}

// Whatever the window's size, it shows the whole view, letterboxed; so a gauge inside the view is whole at 750x1400,
// 540x960 and 429x800 alike.
TEST_F(LevelGuide, FullGaugesAndTheirHandsStayWholeOnScreen) {
  game.PatchAsset("Map/Lv/lv24", R"({"magicBalls": [{"count": 8, "preFill": true, "colorType": 0},
      {"count": 8, "preFill": true, "colorType": 1}, {"count": 8, "preFill": true, "colorType": 2},
      {"count": 8, "preFill": true, "colorType": 3}]})");
  StartLevel(24);
  // Whole, and not flush against the edge either, where it reads as cut off.
  constexpr float kMargin = 8;
  const Rect view{Camera::View().min + kMargin, Camera::View().max - kMargin};
  const auto inView = [&](const Rect& box) { return view.Contains(box.min) && view.Contains(box.max); };
  int hands = 3;  // the three-gauge combination guide: red, yellow and blue
  const auto expectWhole = [&](std::string_view when) {
    for (const CellColorType color : {Red, Yellow, Green, Blue}) {
      const Ref<Object> gauge = Gauge(color)->object;
      EXPECT_TRUE(inView(gauge->WorldMatrix().Bounds(gauge->LocalRect()))) << gauge->name << ' ' << when;
    }
    // The click guide's frame over each gauge pulses up to 5 % larger.
    for (const Ref<Object> catcher : game.FindAll("catcher")) {
      const Rect frame = catcher->WorldMatrix().Bounds(catcher->LocalRect());
      EXPECT_TRUE(inView(Rect::Around(frame.Center(), frame.Size() * 1.05f))) << "its frame " << when;
    }
    // Each gauge still to be used has its hand, which taps between its rest and a little up and to the side.
    ASSERT_EQ(Hands(), hands) << when;
    const Rect rest = Sprite::Load("guide/hand")->bounds;
    for (const Ref<Object> hand : game.FindAll("GuidHand/hand")) {
      for (const Vec2 tap : {Vec2(0, 0), Vec2(18, -22)}) {
        EXPECT_TRUE(inView(hand->WorldMatrix().Bounds({rest.min + tap, rest.max + tap}))) << "a hand " << when;
      }
    }
  };
  expectWhole("at the start");
  for (const char* gauge : {"gaugeRed", "gaugeYellow", "gaugeBlue"}) {
    game.TapAt(game.Find(gauge)->WorldPosition());  // through the click guide's frame over it
    game.Wait(1.5f);
    --hands;
    if (hands > 0) expectWhole(std::string("after ") + gauge);
  }
  EXPECT_EQ(Hands(), 0);
}

// The guides belong to the running battle: a hand or a frame left on a gauge or a button would point through the win
// and at the gifts, or beside the offer of steps.
class GuidesAtTheEnd : public BoardTest {
 protected:
  int Hands() {
    game.Wait(1);
    return static_cast<int>(game.FindAll("GuidHand").size());
  }
};

TEST_F(GuidesAtTheEnd, EveryGuideEndsWhenTheLevelIsDecided) {
  const MagicBallSettingDomain fullRed{5, true, Red}, fullGreen{5, true, Green}, fullYellow{5, true, Yellow},
      fullBlue{5, true, Blue};
  const struct {
    const char* guide;
    std::vector<MagicBallSettingDomain> gauges;
    int hands;
    bool clickGuide, win;
    bool buyInFlight = false;  // the guided gauge is tapped while the last shot flies
  } cases[] = {
      {"guid8", {fullGreen}, 1, true, true},
      {"guid24", {fullRed, fullYellow, fullBlue}, 3, true, true},
      {"guid10", {fullRed, fullGreen}, 2, false, false},
      {"guid7", {{5, false, Red}}, 1, true, false},
      {"guid7", {{5, false, Red}}, 1, true, true, true},
      {"guid13", {}, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.guide);
    game.Close();
    game.SetAsset("Prefabs/Canvas/BattleGuid/guid2",
                  fmt::format(R"({{"include": "Prefabs/Canvas/BattleGuid/{}"}})", c.guide));
    // The fish hangs from two red bubbles.
    Open({{"G...RR", ""}, {{1, {3, 1}, "fishBlue"}}, "RRRR", false, c.gauges});
    game.WaitUntil("the first shot", [this] {
      if (const Ref<Object> ok = game.Find("okBtt"); ok && game.CanTap(ok)) game.Tap(ok);
      return Battle().shootHandler->CanAim() && !game.Find("okBtt");
    });
    const Ref<UILvMagicBallShow> red = Battle().magicBallPanel->GetShowByColor(Red);
    if (std::string_view(c.guide) == "guid7") red->OnBlastCellBoom(Red, false);
    ASSERT_EQ(Hands(), c.hands);
    ASSERT_EQ(static_cast<bool>(game.Find("clickGuide")), c.clickGuide);
    if (c.win) {
      Launch(AimFor({5, 1}));
      if (c.buyInFlight) Play("tap catcher\nexpect MagicBallBuyCanvas\nexpect RoleSimpleGuidPanel");
    } else {
      Battle().AddCollectStepCount(1 - Battle().leftStepCount());
      Launch(AimFor({0, 1}));
    }
    game.WaitUntil("the decision", [] { return Battle().HasFinish(); });
    EXPECT_EQ(Hands(), 0);
    EXPECT_FALSE(game.Find("clickGuide"));
    EXPECT_FALSE(red->buyGuid);
    EXPECT_FALSE(game.Find("RoleSimpleGuidPanel"));
    game.WaitFor(c.win ? "LvWin2Canvas" : "LvFailBuyStepCanvas", 20);
    EXPECT_EQ(Hands(), 0);
  }
}

}  // namespace
