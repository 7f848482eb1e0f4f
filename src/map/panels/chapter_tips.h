#pragma once

#include "framework/popups/float_canvas.h"

class LanguageTextConvert;

// The popup at a chapter's end. It is seen once, so it destroys itself when it has closed.
class AChapterFinishTipCanvas : public AFloatCanvas {
 protected:
  void AfterHideAni() override { Destroy(object); }
};

class CommonChapterFinishTipCanvas : public AChapterFinishTipCanvas {};

namespace CommonChapterFinishTip {
// Calls back when the tip has closed, or at once for a chapter that has none.
void Show(int chapterIndex, Action onFinish);
}  // namespace CommonChapterFinishTip

// Tells what a chapter is about.
class CommonChapterDescriptionTip : public ABaseSingletonFloatCanvas<CommonChapterDescriptionTip> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/Chapter/CommonDescriptionTip"};
  void Bind(Fields& fields) override;
  void ShowDes(std::string_view key);

 private:
  Ref<LanguageTextConvert> desTxt;
};

// Reaches one particular tip without going through its chapter.
template <class T>
class AChapterTipHolder : public ANeedLoadSingleton<T> {
 public:
  void Bind(Fields& fields) override { fields("tipCanvas", tipCanvas); }

  Ref<AChapterFinishTipCanvas> tipCanvas;
};

struct Chapter1FinishTip : AChapterTipHolder<Chapter1FinishTip> {
  static constexpr PathAttribute kPath{"Prefabs/Canvas/Chapter/Chapter1FinishTip"};
};

struct Chapter2FinishTip : AChapterTipHolder<Chapter2FinishTip> {
  static constexpr PathAttribute kPath{"Prefabs/Canvas/Chapter/Chapter2FinishTip"};
};

struct Chapter3FinishTip : AChapterTipHolder<Chapter3FinishTip> {
  static constexpr PathAttribute kPath{"Prefabs/Canvas/Chapter/Chapter3FinishTip"};
};

class Chapter3ClueTip : public AChapterTipHolder<Chapter3ClueTip> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/Chapter/Chapter3ClueTip"};
  void Bind(Fields& fields) override;
  // An index other than 0 to 2 leaves the text as it is.
  void ShowClue(int index, Action onHide);

 private:
  Ref<Text> txt;
};
