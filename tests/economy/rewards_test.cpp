/*
 * Checks that gifts and flying coins reach the save in the exact amount, whatever interrupts their
 * display. Bundles are shown through the shared CommonGiftPanel and coins through UIFlyGoldUItil.
 * The tests then cut the popup or the flight short and read the balance back.
 */
#include "economy/coin_flight.h"
#include "economy/common_gift_panel.h"
#include "economy/economy_test.h"
#include "framework/screens/scene_loader.h"

namespace {

using Rewards = EconomyTest;

GiftData Gold(int count) { return GiftData().AddGift(GiftType::Gold, count); }

TEST_F(Rewards, ABundleArrivesOnceHoweverItsPopupEnds) {
  // Two endings could also inflate the sum: the replacing bundle of 1000 must add nothing, and a
  // video that ends after the panel was hidden must not turn 100 into 200.
  const std::pair<const char*, std::function<void()>> endings[] = {
      {"taken", [&] { TakeGift(); }},
      {"back key, twice", [&] { Play("back\nback\nwait 2"); }},
      {"replaced", [&] { CommonGiftPanel::Instance()->ShowGift(Gold(1000), false, false); }},
      {"scene change", [&] { Scenes::Load("gameEnter"), game.Wait(1); }},
      {"quit", [] {}},
      {"video ends after the close",
       [&] { Play("tap doubleBtt\nwait 0.2"), CommonGiftPanel::Instance()->Hide(), WatchVideo(); }},
  };
  for (const auto& [name, end] : endings) {
    // Every ending starts from zero gold, so the expected 100 is the same for all of them.
    Patch(R"({"gold": 0})");
    OpenMap();
    CommonGiftPanel::Instance()->ShowGift(Gold(100), true, true);
    game.Wait(1);
    end();
    game.Close();
    EXPECT_EQ(Saved("gold"), 100) << name;
  }
}

TEST_F(Rewards, DoublingSparesKeptCountsAndCustomGifts) {
  OpenMap();
  int received = 0;
  const Action onReceive = Unowned{[&] { ++received; }};
  CommonGiftPanel::Instance()->ShowGift(
      Gold(30).AddGift(GiftType::Hp, 1, true).AddCustomGift(Sprite::Load("icons/gift"), "", onReceive), {});
  game.Tap("doubleBtt");
  WatchVideo();
  EXPECT_EQ(Saved("gold"), 60);
  // Five lives plus the one in the bundle. Doubling it would give 7.
  EXPECT_EQ(Saved("hp.hp"), 6);
  EXPECT_EQ(received, 1);
}

TEST_F(Rewards, CoinsAddUpExactlyEvenWhenTheirFlightIsCutShort) {
  OpenMap();
  int ends = 0;
  UIFlyGoldUItil::CreateFlyCoins(true, nullptr, {0, 0}, {0, 500}, 25, true, {}, Unowned{[&] { ++ends; }});
  UIFlyGoldUItil::CreateFlyDiamonds(false, nullptr, {0, 0}, {0, 500}, 50, true, {}, {});
  game.Wait(2);
  // A call for 25 is expected to add 50 and to run its end callback twice, while the diamond call,
  // made with false, leaves the balance alone.
  EXPECT_EQ(Archive().gold, 50);
  EXPECT_EQ(Archive().diamond, 0);
  EXPECT_EQ(ends, 2);

  UIFlyGoldUItil::CreateFlyCoins(true, nullptr, {0, 0}, {0, 500}, 300, true, {}, {});
  // Leaves the scene once some coins have landed and others are still in the air. All 600 must
  // still arrive on top of the earlier 50.
  game.WaitUntil("the first coin", [] { return Archive().gold > 50; });
  Scenes::Load("gameEnter");
  game.Wait(0.1f);
  EXPECT_EQ(Saved("gold"), 650);
}

}  // namespace
