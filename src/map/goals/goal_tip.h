#pragma once

#include <optional>
#include <string>

#include "framework/popups/float_canvas.h"

class UIElementAlphaFade;

// Announces a level's side goal, before the first shot and again when it is met.
// A request replaces the callbacks of the one before. Those of the latest always run, tip or no tip.
class MapBattleShowCanvas : public AFloatCanvas {
 public:
  static void ShowChapterTip(int chapterIndex, std::string _countStr, Action _onfilish = {}, Action _onflyHit = {});
  // For a chapter with more than one tip: `_indexStr` ends the template's name.
  static void ShowChapterTipSubLoad(int _chapterIndex, std::string_view _indexStr, std::string _countStr,
                                    Action _onfilish = {}, Action _onflyHit = {});

  void Bind(Fields& fields) override;
  void SetCountStr(std::string countStr) { mCountText->text = std::move(countStr); }
  void Show() override;

 private:
  void OnDisable() override;
  void ChooseIcon();
  Routine DoPlay();
  void Fly();

  Ref<Object> showRoot;
  Ref<Image> iconImg;
  bool hasFly = false;
  Ref<Text> mCountText;
  Ref<Skeleton> mUIAnimation;
  Ref<UIElementAlphaFade> mUIFade;
  // Owns the flight's arrival, so that an icon still in the air cannot end a later showing.
  std::optional<Tracked> showing_;
};

// Flies a copy of the icon, kept under `canvas`, into the collect counter of the top panel.
void FlyIconToCounter(Ref<Image> icon, Ref<Object> canvas, Action onArrive);

// Announces what a level asks the player to collect, for two seconds.
class ACollectBBShowCanvas : public AFloatCanvas {
 public:
  void Bind(Fields& fields) override;
  void HideRoot();
  void Fly();

 protected:
  void Announce(const Sprite* icon, std::string des, bool hasFly);
  void FitIcon();

 private:
  float defaultIconSize = 80;
  Ref<Object> scaleRoot;
  Ref<Animation> ani;
  Ref<Image> iconImg;
  Ref<Text> desTxt;
  bool _hasFly = false;
};

class FinitCollectBBShowCanvas : public ANeedLoadSingleton<FinitCollectBBShowCanvas, ACollectBBShowCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/FinitCollectBBShowCanvas"};
  void Bind(Fields& fields) override;
  using AFloatCanvas::Show;
  void Show(const Sprite* icon, int needCount, std::string des, bool hasFly);
  void ShowNoCount(const Sprite* icon, std::string des, bool hasFly);

 private:
  Ref<Text> countTxt;
};

class InfinitCollectBBShowCanvas : public ANeedLoadSingleton<InfinitCollectBBShowCanvas, ACollectBBShowCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/InfinitCollectBBShowCanvas"};
  using AFloatCanvas::Show;
  void Show(const Sprite* icon, std::string des);
};
