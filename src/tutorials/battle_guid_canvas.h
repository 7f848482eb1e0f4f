#pragma once

#include "framework/popups/float_canvas.h"

// The card that explains something new when a level starts. A level has one if Prefabs/Canvas/BattleGuid holds a
// template named "guid", or "s_guid" for a special level, and its number.
class BattleGuidCanvas : public AFloatCanvas {
 public:
  BattleGuidCanvas() { _showBannerAds = false; }
  void Bind(Fields& fields) override;

  using AFloatCanvas::Show;
  void Show() override;
  void Hide() override;

 protected:
  // Runs when the card first closes. The canvas then stays in the scene, inactive, and may go on watching the HUD.
  virtual void SetUp() {}

 private:
  Ref<Skeleton> skAni;
  bool isSetUp_ = false;
};
