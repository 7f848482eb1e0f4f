/*
 * Plays the views of a level's start: the hard level banner, the goal tip, the flight of won steps
 * into the counter, and the timed abilities. The views run as routines or animation callbacks, and
 * those that the start must wait for report their end through an action. The steps reach the
 * battle as their icon arrives, and the ability panel can also fill a magic ball or give a free
 * rainbow booster.
 */
#include "hud/prelevel/start_sequence.h"

#include "board/grid_content.h"
#include "data/game_run_time_data.h"
#include "data/sound_const.h"
#include "framework/core/delay.h"
#include "framework/effects/effect_pools.h"
#include "framework/effects/fades.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/language_util.h"
#include "framework/utility/tool_core.h"
#include "hud/battle/magic_ball_panel.h"
#include "hud/battle/tool_panel.h"
#include "hud/battle/top_panel.h"

REGISTER_COMPONENT(LevelbeforeShow);
REGISTER_COMPONENT(UILvStartTip);
REGISTER_COMPONENT(AddADStepCanvas);
REGISTER_COMPONENT(AbilityBeforePanel);

namespace {

constexpr float kBannerFadeIn = 0.5f, kBannerEntry = 1.2f, kBannerFadeOut = 0.4f, kBannerExit = 1;
constexpr float kStepsHold = 1, kStepsFlight = 0.5f, kPauseAfterSteps = 0.6f;
constexpr float kTrayInterval = 0.4f, kTraysHold = 1.5f, kTraysExit = 1;
constexpr int kRainbowBooster = 2, kComboForRainbow = 3;

}  // namespace

void LevelbeforeShow::Bind(Fields& fields) {
  fields("mRootAnimation", mRootAnimation);
  fields("mSpineAniamtion", mSpineAniamtion);
  fields("mUIAlphaFade", mUIAlphaFade);
  fields("mXHTime", mXHTime);
}

void LevelbeforeShow::StartShow() {
  object->SetActive(true);
  // Lets ForceHide work again, as the last exit left the flag set.
  leaving_ = false;
  // An earlier routine still waiting would otherwise switch the banner off in the middle of this
  // showing.
  StopAllRoutines();
  StartRoutine(Holding());
}

void LevelbeforeShow::ForceHide() {
  // An exit under way is left to finish. Starting it again would replay the animation and put off
  // the end.
  if (leaving_) return;
  StopAllRoutines();
  StartRoutine(Leaving());
}

Routine LevelbeforeShow::Holding() {
  mRootAnimation->Play("armorShow");
  mUIAlphaFade->FadeIn(kBannerFadeIn);
  mSpineAniamtion->Play("RC");
  mSpineAniamtion->Queue("XH", true);
  // With the default mXHTime of 3 this waits 4.2 seconds, and the exit adds 1 more. The queued
  // loop has no end of its own, so this wait is what ends it.
  co_await Seconds(kBannerEntry + mXHTime);
  co_await Leaving();
}

Routine LevelbeforeShow::Leaving() {
  leaving_ = true;
  mSpineAniamtion->Play("TC");
  mRootAnimation->Play("armorHide");
  mUIAlphaFade->FadeOut(kBannerFadeOut);
  // Longer than the fade of 0.4 seconds, so the object is switched off after the fade is done.
  co_await Seconds(kBannerExit);
  object->SetActive(false);
}

void UILvStartTip::Bind(Fields& fields) {
  fields("skAni", skAni);
  fields("mLanguage", mLanguage);
  fields("goalTips", goalTips);
}

void UILvStartTip::ShowStarTip(Action onFinish) {
  // Lights the one tip whose index equals the goal's type. A type beyond the list lights none.
  for (int type = 0; type < std::ssize(goalTips); ++type)
    goalTips[type]->SetActive(type == static_cast<int>(Battle().topPanel->collectBtt->type()));
  object->SetActive(true);
  const auto onShown = [this, onFinish] {
    object->SetActive(false);
    onFinish();
  };
  skAni->Play(mLanguage.GetSkinName(LanguageUtil::instance().languageType()), false, {this, onShown});
}

void AddADStepCanvas::Bind(Fields& fields) {
  fields("root", root);
  fields("stepTxt", stepTxt);
  fields("fromPos", fromPos);
  fields("ani", ani);
}

void AddADStepCanvas::ShowStep(int steps, Action onFinish) {
  stepTxt->text = fmt::format("+{}", steps);
  object->SetActive(true);
  // Ends a flight still under way, so that two routines do not move the same root.
  StopAllRoutines();
  StartRoutine(Showing(steps, std::move(onFinish)));
}

Routine AddADStepCanvas::Showing(int steps, Action onFinish) {
  // The previous flight left the root on the counter, so it is put back at the start. The steps
  // are added after 1 + 0.5 seconds, and onFinish follows 0.6 seconds later.
  root->SetWorldPosition(fromPos->WorldPosition());
  ani->Play("Chpater5buff");
  co_await Seconds(kStepsHold);
  const Ref<Object> counter = Battle().cellSpawn->stepCount->object;
  Signal arrived;
  TweenMove(root, counter->WorldPosition(), kStepsFlight).OnComplete(arrived.Setter());
  co_await arrived;

  AddStepEffectPool::instance()->ShowOn(counter);
  PlaySound(SoundConst::special_num_add);
  Battle().AddCollectStepCount(steps);
  Delay(this, onFinish, kPauseAfterSteps);
  object->SetActive(false);
}

void AbilityBeforePanel::Bind(Fields& fields) {
  fields("mShowRoot", mShowRoot);
  fields("mEftPlay", mEftPlay);
  fields("mIntactLineObj", mIntactLineObj);
  fields("mFirstSkillObj", mFirstSkillObj);
  fields("mComboRainbowObj", mComboRainbowObj);
}

void AbilityBeforePanel::Start() { mEftPlay->object->SetActive(false); }

// The trays are taken by value because the routine outlives the call, and a reference to a
// temporary list would dangle after the first wait. Three trays take 3 × 0.4 + 1.5 + 3 × 0.4 + 1 =
// 4.9 seconds before mEndCall runs.
Routine AbilityBeforePanel::Presenting(std::vector<AbilityTray> trays, Action mEndCall) {
  mShowRoot->SetActive(true);
  for (const AbilityTray& tray : trays) {
    tray.mRoot->SetActive(true);
    tray.mRoot->GetInChildren<Animation>()->Play("armorShow");
    if (tray.mRoot == mFirstSkillObj) FillOneMagicBall();
    co_await Seconds(kTrayInterval);
  }
  co_await Seconds(kTraysHold);
  for (const AbilityTray& tray : trays) {
    tray.mRoot->GetInChildren<Animation>()->Play("armorHide");
    co_await Seconds(kTrayInterval);
  }
  co_await Seconds(kTraysExit);
  mEndCall();
  Hide();
}

void AbilityBeforePanel::FillOneMagicBall() {
  // Walks the balls in random order and fills the first visible one. If none is visible, nothing
  // happens.
  for (const auto gauge : ToolCore::RandomArrayList(Battle().magicBallPanel->balls)) {
    if (!gauge->object->ActiveInHierarchy()) continue;
    gauge->FullPower();
    return Sparkle(gauge->object);
  }
}

void AbilityBeforePanel::OnCombo(int combo) {
  const auto mToolRainbow = Battle().toolPanel->GetToolByIndex(kRainbowBooster);
  if (!GameRunTimeData::Instance()->mIsComboRainbow || mIsComboRainbowGet || combo < kComboForRainbow) return;
  if (!mToolRainbow->object->ActiveInHierarchy() || mToolRainbow->freeUseCount() > 0) return;
  // Set after the checks above, so a combo that finds the button hidden or already free does not
  // use up the gift. A combo of 3 is enough, and later ones give nothing more.
  mIsComboRainbowGet = true;
  mToolRainbow->SetFreeUseCount(1);
  mToolRainbow->PlayRCAnimation();
  Sparkle(mToolRainbow->object);
}

void AbilityBeforePanel::Sparkle(Ref<Object> at) {
  // There is one effect object for all uses, so it is moved to the target before each play.
  mEftPlay->object->SetWorldPosition(at->WorldPosition());
  mEftPlay->PlayAndHide();
}
