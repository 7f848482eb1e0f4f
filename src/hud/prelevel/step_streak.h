#pragma once

#include "engine/engine.h"

class UIElementAlphaFade;

// One reward of the streak: lit or not.
class UILvBoosterStepBtt : public Component {
 public:
  void Bind(Fields& fields) override;
  void SetValue(bool active, int stepCount);

 private:
  Ref<Text> validStepTxt, invalidStepTxt;
};

// The gift box that gives extra steps for an ad, and more of them for each level in a row that starts with one.
// It takes one ad for as long as it lives. Its template is Prefabs/Start/StepStreak.
class StepStreak : public Component {
 public:
  static constexpr int kLength = 3;

  void Bind(Fields& fields) override;
  void Show();
  // `interstitialPlacement` is used unless `asVideo`. False when there is no ad to show.
  bool WatchAD(bool asVideo, const std::string& interstitialPlacement, Action onWatched = {});
  void FadeOut();
  // Hands the steps to the coming level and the streak to the next panel.
  void StartLevelBefore(bool giveSteps = true) const;

  int CalStepCount(int adCount) const { return adCount < 1 ? 0 : rewards[std::min(adCount, kLength) - 1]; }
  bool continueAd() const { return _continueAd; }
  // The streak so far, from 0 to kLength.
  int Position() const { return std::clamp(_adCount, 0, kLength); }

 private:
  void OnCreate() override;
  void OnGiftEvent(const std::string& event);
  void OnFinishWatchAD();
  void Refresh();
  int NextPosition() const { return std::min(Position() + 1, kLength); }

  std::array<int, kLength> rewards{1, 2, 3};
  Ref<Object> closeGift, openGift;
  std::array<Ref<UILvBoosterStepBtt>, kLength> stepItems;
  Ref<Image> bar;
  Ref<Object> mNoGetGiftNumber1, mNoGetGiftNumber2, mNoGetGiftNumber3, mGetGiftObj1, mGetGiftObj2, mGetGiftObj3;
  Ref<Skeleton> mGiftAnimation;
  Ref<UIElementAlphaFade> mUIAlphaFade;
  bool _continueAd = false;
  int _adCount = 0;
};
