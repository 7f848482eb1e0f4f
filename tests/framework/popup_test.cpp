/*
 * Tests popups, the loading screen and an animated button while they open and close. The fixture
 * launches the game first; the popup tests then show popups built from a shared prefab, send back
 * keys or taps, and compare the words that callbacks left in one log. The waits matter: they
 * decide whether the next input meets a popup that is open, closing or gone.
 */
#include "engine/render/sprite.h"
#include "framework/effects/animated_buttons.h"
#include "framework/popups/float_canvas.h"
#include "framework/popups/input_switches.h"
#include "framework/screens/scene_loader.h"
#include "support/game_test.h"

namespace {

struct PlainPopup : AFloatCanvas {};
REGISTER_COMPONENT(PlainPopup);

class PopupTest : public GameTest {
 protected:
  PopupTest() { game.Launch(); }

  Ref<AFloatCanvas> Popup(const std::string& name) {
    const auto object = Spawn(R"({"name": ")" + name + R"(", "include": "Prefabs/UI/Popup", "active": false,
                                  "PlainPopup": {"root": "root", "cGroups": ["."], "myRayCaster": "."}})");
    return object->Get<AFloatCanvas>();
  }
  Action Noting(std::string what) {
    return Unowned{[this, what] { log += what + " "; }};
  }

  std::string log;
};

TEST_F(PopupTest, TheBackKeyClosesTheNewestAndIsUsedUpByOneThatIsClosing) {
  Popup("lower")->Show(Noting("lower"));
  Popup("upper")->Show(Noting("upper"));
  // The back key has to work even with input off. Its second press, 0.1 seconds later, meets upper
  // still closing and is used up there, so lower stays.
  UIEventSystem::EnableInput(false);
  Play("back\n wait 0.1\n back\n wait 1\n expect lower\n expect-no upper\n back\n wait 1");
  EXPECT_EQ(log, "upper lower ");
}

TEST_F(PopupTest, AClosingPopupSwallowsTapsUntilItIsShownAgain) {
  const auto popup = Popup("popup");
  popup->Show(Noting("hidden"));
  Play("wait 1\n tap popup/closeBtt");
  EXPECT_FALSE(game.CanTap(game.Find("popup/closeBtt")));
  EXPECT_FALSE(game.CanTap(game.Find("enterBtt")));
  // Showing again without a callback also drops the earlier one, so the log stays empty.
  popup->Show();
  game.Wait(2);
  EXPECT_EQ(log, "");
  EXPECT_TRUE(game.CanTap(game.Find("popup/closeBtt")));
}

TEST_F(PopupTest, AHideCallbackMaySetTheNextOne) {
  const auto popup = Popup("popup");
  // The callback shows the popup again and sets its successor from within, so the new one must not
  // be wiped after the call returns.
  popup->Show({popup, [&] { popup->Show(Noting("second")); }});
  Play("back\n wait 1\n expect popup\n back\n wait 1");
  EXPECT_EQ(log, "second ");
}

TEST_F(PopupTest, CoveredPopupsReturnInTurnWhateverOpensInBetween) {
  const auto panel = Popup("level"), lives = Popup("lives"), shop = Popup("shop");
  panel->Show(Noting("level-hidden"));
  lives->ShowOverlay(panel, Noting("level-back"));
  game.Wait(1);
  shop->ShowOverlay(lives, Noting("lives-back"));
  // Reward is shown over nothing in particular, so closing it restores nothing; closing shop then
  // brings back lives, and closing lives brings back level.
  Popup("reward")->Show();
  Play("wait 1\n expect-no level\n expect-no lives\n back\n wait 1\n back\n wait 1\n expect lives\n expect-no level");
  Play("back\n wait 1\n expect level\n back\n wait 1");
  EXPECT_EQ(log, "lives-back level-back level-hidden ");
}

TEST_F(PopupTest, ASceneChangeCallsHideCallbacksButRestoresNothing) {
  const auto under = Popup("under"), over = Popup("over");
  under->Show();
  over->ShowOverlay(under, Noting("restored"));
  // The callback passed to ShowOverlay belongs to the return of under, this one to the hiding of
  // over. A scene change calls the second alone.
  over->HideFun() = Noting("hidden");
  game.Wait(1);
  UIEventSystem::EnableInput(false);
  Scenes::Load(SceneLoader::kEnterScene);
  game.Step();
  EXPECT_EQ(log, "hidden ");
  EXPECT_TRUE(UIEventSystem::EnableInput());
}

TEST_F(PopupTest, TheLoadingScreenLoadsOnceAndStaysForItsTip) {
  Scenes::OnLoaded().Add(Unowned{[this](const std::string& name) { log += name; }});
  SceneLoader::GoToEnterScene();
  game.Wait(0.1f);
  SceneLoader::GoToPlayScene();
  // With the 0.1 before, this is 0.1 short of the minimum time: the scene has loaded, the screen
  // still stands, and the second request was ignored.
  game.Wait(LoadingCanvas::Instance()->minShowTime - 0.2f);
  EXPECT_EQ(log, "gameEnter");
  EXPECT_TRUE(SceneLoader::IsLoading());
  game.Wait(0.5f);
  EXPECT_FALSE(SceneLoader::IsLoading());
}

// Taking the screen away while what it hides is still being decoded would stop the first frame after it; a machine
// that never gets there must not keep the player in front of it.
TEST_F(PopupTest, TheLoadingScreenStaysWhileWhatItHidesIsNotUpButNotForLong) {
  LoadingCanvas& loading = *LoadingCanvas::Instance();
  for (const float wait : {0.5f, 4.0f}) {
    loading.Show();
    game.Wait(1);
    Sprite::SetHiddenIsUp(false);
    loading.Hide();
    game.Wait(wait);
    EXPECT_EQ(LoadingCanvas::InstanceIsActive(), wait < 1) << "after " << wait << " s of what it hides not being up";
    Sprite::SetHiddenIsUp(true);
    game.Wait(0.5f);
    EXPECT_FALSE(LoadingCanvas::InstanceIsActive()) << "it stayed once what it hides was up";
  }
}

TEST_F(PopupTest, ShowingJustAfterHidingCancelsTheHide) {
  const auto button =
      Spawn(R"({"CommonAniBtt": {"_outClip": "Animations/UI/UI_MoveOut", "_inClip": "Animations/UI/UI_MoveIn"}})")
          ->Get<CommonAniBtt>();
  LoadingCanvas::Instance()->Show();
  game.Wait(1);
  button->Hide();
  LoadingCanvas::Instance()->Hide();
  game.Wait(0.1f);
  button->Show();
  // Comes 0.1 seconds into the hide, and opaque is still reported.
  LoadingCanvas::Instance()->Show(Noting("opaque"));
  game.Wait(1);
  EXPECT_TRUE(button->object->ActiveSelf());
  EXPECT_EQ(button->object->scale, Vec2(1));
  EXPECT_TRUE(LoadingCanvas::InstanceIsActive());
  EXPECT_EQ(log, "opaque ");
}

}  // namespace
