#pragma once

#include "engine/engine.h"

// Asks for an interstitial when the player comes back to the game, unless they only left it for an ad or a payment.
class HomeKeyAds : public Component {
 private:
  void Start() override;
  void OnShowFullEvent();
  void OnPause(bool paused);
  void ShowAd();

  bool _waitAdFinish = false;
  double _waitBeginTime = 0;
};

// Asks for an interstitial after a while without a touch.
class LimitingTimeInput : public Component {
 private:
  void Start() override;
  void Update() override;

  float mAddTime = 0;
  bool mIsShowAds = false;
};

// Asks for an interstitial at every `count`-th click.
class ClickAdsBtt : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override { fields("count", count); }
  void OnPointerClick(const PointerEvent&) override;

 private:
  int count = 3;
  int _nowCount = 0;
};
