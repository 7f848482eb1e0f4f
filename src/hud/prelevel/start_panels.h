#pragma once

#include "hud/prelevel/start_panel.h"

class LanguageTextConvert;
class StepStreak;

// The panel before a normal level.
class UIBoosterCanvas : public ANeedLoadSingleton<UIBoosterCanvas, AStartPanel> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/UIBoosterCanvas"};
  void Bind(Fields& fields) override;

  using AFloatCanvas::Show;
  void Show() override;
  void WatchAD();

 private:
  void OnClose() override;
  void BeforeStart() override;

  Ref<Object> hasVedioRoot, noVedioRoot, noNetTip, mStepRoot;
  // What the offer says: steps, or on channel Huawei the full aim line.
  Ref<Object> stepOffer, aimLineOffer;
  Ref<LanguageTextConvert> lvTitle;
  Ref<StepStreak> streak;
};

// The panel before a special level.
class UIBoosterSpecailCanvas : public ANeedLoadSingleton<UIBoosterSpecailCanvas, AStartPanel> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/UIBoosterSpecailCanvas"};
  void Bind(Fields& fields) override;

  using AFloatCanvas::Show;
  void Show() override;

 private:
  void OnClose() override { bgPs->SetActive(false); }
  void LogFunnel(std::string_view) const override {}

  Ref<Object> bgPs;
  Ref<LanguageTextConvert> lvTitle;
};

// A form of the normal panel that offers the full aim line for one level. The game does not open it at present.
class UIBoosterAblitySingleCanvas : public ANeedLoadSingleton<UIBoosterAblitySingleCanvas, AStartPanel> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/UIBooster_AblitySingleCanvas"};
  void Bind(Fields& fields) override;

  using AFloatCanvas::Show;
  void Show() override;
  void WatchAD();

 private:
  void OnClose() override;
  void Refresh();
  void OnFinishWatchAD();

  Ref<Object> mOpenVedioRoot, mHideVedioRoot, mActiveRoot, mUnActiveRoot, mNoNetObj;
  Ref<Text> lvTitle, lvTitle_cn;
};
