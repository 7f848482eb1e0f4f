#pragma once

#include "framework/popups/float_canvas.h"

// Ends a lost level: records the failure, and leads to another try, the shop or the map.
class LvFailCanvas : public ABaseSingletonFloatCanvas<LvFailCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/LvFailCanvas"};

  void Bind(Fields& fields) override;
  using AFloatCanvas::Show;
  void Show() override;
  void reShow();
  void Hide() override;
  void DoHide(float seconds);

  // The try-again button, which first sees to a life.
  void PlayAgain();
  // Opens the pre-level panel, by way of the shop on every third try.
  void TryAgain();
  void ClickStoreBtn();
  void CloseBttClick() { GoToHomeScene(); }
  void GoToHomeScene();
  void OnHideBooster(bool isClickCloseBtt);

  void SetSkin(int skin);
  void ShowInterstitialAds();

 private:
  void OnEscKey() override { GoToHomeScene(); }
  void PlayShowSound() override;

  void Cry();
  void StopCrySound();
  void TryAgainWithLife();
  void ShowStartPanel();

  Ref<Skeleton> role;
  AudioLoop _sound;
};
