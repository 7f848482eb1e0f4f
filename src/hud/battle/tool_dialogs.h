#pragma once

#include <chrono>
#include <string>

#include "framework/popups/float_canvas.h"

class LanguageTextConvert;

// A bubble with a short text, shown for a moment above a booster's button.
class ToolTipsCanvas : public Component {
 public:
  void Bind(Fields& fields) override;
  void Show(Vec2 position, std::string text);

 private:
  void OnCreate() override { mMainRoot->SetActive(false); }
  Routine Showing();

  Ref<Object> mMainRoot;
  Ref<Animation> mRootAnimation;
  Ref<LanguageTextConvert> mTextConvert;
};

// Offers booster 3 for a video, once a day, to a player who keeps failing.
class ToolWatchAdsCanvas : public ABaseSingletonFloatCanvas<ToolWatchAdsCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/ToolWatchAdsCanvas"};
  // How long after a video the offer is not made again.
  static constexpr std::chrono::hours kOfferInterval{24};

  void Bind(Fields& fields) override;
  void WatchAds();
};
