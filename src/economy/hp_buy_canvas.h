#pragma once

#include "economy/life_clock.h"
#include "framework/popups/float_canvas.h"

// The look of the lives dialog's video button.
class HpBuyAdsBtt : public Component {
 public:
  void Bind(Fields& fields) override;
  void ShowAsBan();
  void ShowLeftTime(const Deadline& ready);
  void ShowAsCanClick();

 private:
  void ShowAdLook(bool waiting);

  Ref<Text> timeStr;
  Ref<Object> freeTxt, noAdsRoot, hasAdsRoot;
};

// The lives dialog: refills all lives for diamonds, or gives one for a video.
class HpBuyCanvas : public ABaseSingletonFloatCanvas<HpBuyCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/HpBuyCanvas"};
  void Bind(Fields& fields) override;

  using AFloatCanvas::Show;
  void Show() override;
  // Reports what follows as done from a pre-level panel, until the dialog is disabled.
  void SetAsFromLvBooster() { _fromLvBooster = true; }
  void RefillHp();
  void WatchAds();
  void CalHpTime();
  void RefreshShow();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void RefreshTimeShow();
  void CalAdsTime();
  void RefreshAdsBtt();
  void OnAdWatched();
  void LogBuyHp() const;

  Ref<Text> costTxt, totalGoldTxt, toBuyCountTxt, timeTxt;
  Ref<Object> buyRoot, fullRoot;
  Ref<HpBuyAdsBtt> adsBtt;
  LifeClock clock_;
  bool _fromLvBooster = false, _todayCanWatchAds = false;
  Deadline _nextAdsTime;
};
