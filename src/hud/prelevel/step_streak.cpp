/*
 * Runs the streak of ads watched before levels, which earns extra steps and a gift that changes
 * with the streak. Show takes the count from the archive, WatchAD raises it once an ad is done,
 * and StartLevelBefore turns it into steps for the battle and records it for later. _continueAd
 * says that the ad for this level has been watched: it guards against a second reward and keeps
 * the raised count when the panel opens again.
 */
#include "hud/prelevel/step_streak.h"

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "framework/core/delay.h"
#include "framework/effects/fades.h"
#include "hud/prelevel/start_panel.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(UILvBoosterStepBtt);
REGISTER_COMPONENT(StepStreak);

namespace {

constexpr float kGiftDelay = 0.1f;
constexpr float kGlowFadeTime = 0.2f;

void ShowOnly(int position, std::initializer_list<Ref<Object>> objects) {
  // Positions count from 1: with 2 the countdown reaches 0 at the second object. Zero or a number
  // past the list hides them all.
  for (const Ref<Object> object : objects) object->SetActive(--position == 0);
}

}  // namespace

void UILvBoosterStepBtt::Bind(Fields& fields) {
  fields("validStepTxt", validStepTxt);
  fields("invalidStepTxt", invalidStepTxt);
}

void UILvBoosterStepBtt::SetValue(bool active, int stepCount) {
  (active ? validStepTxt : invalidStepTxt)->text = fmt::format("+{}", stepCount);
  validStepTxt->object->SetActive(active);
  invalidStepTxt->object->SetActive(!active);
}

void StepStreak::Bind(Fields& fields) {
  fields("rewards", rewards);
  fields("closeGift", closeGift);
  fields("openGift", openGift);
  fields("stepItems", stepItems);
  fields("bar", bar);
  fields("mNoGetGiftNumber1", mNoGetGiftNumber1);
  fields("mNoGetGiftNumber2", mNoGetGiftNumber2);
  fields("mNoGetGiftNumber3", mNoGetGiftNumber3);
  fields("mGiftAnimation", mGiftAnimation);
  fields("mGetGiftObj1", mGetGiftObj1);
  fields("mGetGiftObj2", mGetGiftObj2);
  fields("mGetGiftObj3", mGetGiftObj3);
  fields("mUIAlphaFade", mUIAlphaFade);
}

// Needs mGiftAnimation, so Bind must have run before.
void StepStreak::OnCreate() { mGiftAnimation->onEvent.Add(this, &StepStreak::OnGiftEvent); }

void StepStreak::Show() {
  // After a watched ad the archive still holds the old count, and reading it again would lose the
  // step just won.
  if (!_continueAd) _adCount = ArchiveData::Data().beginAdCount;
  mUIAlphaFade->object->SetActive(false);
  // Stops a fade left over from FadeOut before the alpha is set back, or the gift would go on
  // fading.
  KillTweens(mGiftAnimation);
  mGiftAnimation->color.a = 1;
  Refresh();
  if (_continueAd) return;
  const auto enter = [this] {
    mGiftAnimation->Play(fmt::format("RC{}", NextPosition()));
    mGiftAnimation->Queue(fmt::format("XH{}", NextPosition()), true);
  };
  Delay(this, enter, kGiftDelay);
}

void StepStreak::Refresh() {
  closeGift->SetActive(!_continueAd);
  openGift->SetActive(_continueAd);
  ShowOnly(NextPosition(), {mNoGetGiftNumber1, mNoGetGiftNumber2, mNoGetGiftNumber3});
  ShowOnly(Position(), {mGetGiftObj1, mGetGiftObj2, mGetGiftObj3});
  // With _adCount at 2, items 0 and 1 are lit. Both stepItems and rewards need at least kLength
  // entries.
  for (int i = 0; i < kLength; ++i) stepItems[i]->SetValue(_adCount > i, rewards[i]);
  // Position 1 gives an empty bar and position kLength a full one. Position 0 would give a
  // negative share, which the clamp turns into 0.
  bar->fillAmount = Clamp01(static_cast<float>(Position() - 1) / (kLength - 1));
}

void StepStreak::OnGiftEvent(const std::string& event) {
  if (event == "cx") {
    mUIAlphaFade->object->SetActive(true);
    mUIAlphaFade->SetAlphaValue(0);
    mUIAlphaFade->FadeIn(kGlowFadeTime);
  } else if (event == "xs") {
    mUIAlphaFade->SetAlphaValue(1);
    // The object is switched off when the fade ends, not at once, so that the glow is seen to
    // vanish.
    mUIAlphaFade->FadeOut(kGlowFadeTime, {this, [this] { mUIAlphaFade->object->SetActive(false); }});
  }
}

bool StepStreak::WatchAD(bool asVideo, const std::string& interstitialPlacement, Action onWatched) {
  if (_continueAd) return true;
  KvTarvoLogManager::EEChooseLevel(GameRunTimeData::Instance()->currentLv, "addstep");
  if (!StartAds::IsAvailable(asVideo)) return false;
  // Taken before the ad, because the reward moves the position on and both reports must name the
  // same step.
  const int stepIndex = NextPosition();
  const auto finish = [=, this] {
    // A completion reported twice counts once.
    if (_continueAd) return;
    // For a video, StartAds::ShowVideo makes its own report.
    if (!asVideo) KvFBLogManager::AdsLvStartSetpDone(stepIndex);
    OnFinishWatchAD();
    onWatched();
  };
  if (asVideo) {
    StartAds::ShowVideo("LevelStep", std::to_string(stepIndex), {this, finish});
  } else {
    const auto report = [stepIndex] { KvFBLogManager::AdsLvStartSetpShow(stepIndex); };
    StartAds::ShowInterstitial(interstitialPlacement, Unowned{report}, {this, finish});
  }
  return true;
}

void StepStreak::OnFinishWatchAD() {
  _continueAd = true;
  // A negative count starts over at 1, while 2 becomes 3.
  _adCount = std::max(_adCount, 0) + 1;
  Refresh();
}

void StepStreak::FadeOut() { TweenFade(mGiftAnimation, 0, StartAds::kFadeOutTime); }

void StepStreak::StartLevelBefore(bool giveSteps) const {
  // Starting without the ad breaks the streak: a count of 2 is recorded as 0, however many ads
  // came before.
  const int streak = _continueAd ? _adCount : 0;
  if (giveSteps) GameRunTimeData::Instance()->addStep = CalStepCount(streak);
  ArchiveDao::SetBeginLvContinueAdCount(streak);
}
