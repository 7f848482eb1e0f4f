/*
 * Opens the same level under three channels, fails it into the buy-steps canvas, and measures from
 * the bottom of the text to the top of the first button. The first channel only sets the gap; the
 * later ones must match it within one unit.
 */
#include "economy/economy_test.h"
#include "hud/result/lv_fail_buy_step_canvas.h"
#include "playtest/bot.h"

namespace {

using ReviveLayout = EconomyTest;

Rect WorldRect(const Object& object) {
  const Rect local = object.LocalRect();
  return Rect{object.ToWorld(local.min), object.ToWorld(local.min)}.Including(object.ToWorld(local.max));
}

// Every channel offers its first way on right under the text, with or without a video to offer.
TEST_F(ReviveLayout, TheFirstOfferStandsRightUnderTheText) {
  const struct {
    const char* channel;
    const char* first;
  } channels[] = {{"Mirta", "mAdsBuy"}, {"Huawei", "mideRoot/buyBtt"}, {"Tarvo", "mideRoot/buyBtt"}};
  std::optional<float> gap;
  for (const auto& [channel, first] : channels) {
    SCOPED_TRACE(channel);
    UseChannel(channel);
    OpenLevel(game, 30, false);
    ASSERT_TRUE(Bot(game).AwaitTurn());
    LvFailBuyStepCanvas::Instance()->Show(true, 0, {});
    game.Wait(1);
    const Ref<Object> text = game.Find("LvFailBuyStepCanvas/mNormalModeRoot")->Child(1);
    const Ref<Object> button = game.Find(std::string("LvFailBuyStepCanvas/") + first);
    ASSERT_TRUE(button);
    // World y grows upwards, so the gap is positive while the button lies below the text.
    const float now = WorldRect(*text).min.y - WorldRect(*button).max.y;
    if (!gap) gap = now;
    EXPECT_NEAR(now, *gap, 1);
    LvFailBuyStepCanvas::Instance()->Hide();
    // Closing the game lets the next channel start from a fresh launch.
    game.Close();
  }
}

}  // namespace
