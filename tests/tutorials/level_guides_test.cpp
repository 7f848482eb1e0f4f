#include "economy/battle_test.h"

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

}  // namespace
