#pragma once

#include "engine/engine.h"
#include "framework/core/singleton.h"

// The vertical bounds of the map. The content hangs from its top edge, so a greater y shows a lower part of it.
class MapScrollContentControl : public Component {
 public:
  void Bind(Fields& fields) override;
  void SetNowAnchorRect(Ref<Object> rect);
  float ClampCamera(float y) const { return y < mDown ? mDown : std::min(y, mUp); }
  void OnScrollDragY();
  void OnScrollDrag();

  float mUp = 2800, mDown = 0;

 private:
  void Start() override;

  Ref<ScrollView> scrollRt;
  Ref<Object> ChapterRoot, ContextRect, mChapterAnchorRect;
  // A drag may go a little further than the camera does.
  float mUp_more = 2800, mDown_more = 0;
  float mScreenCameraHeight = 700;
};

// What lies over a chapter's panel: its foreground and the fog.
class MapChapterUIStuff : public Component {
 public:
  void Bind(Fields& fields) override;
  void SetChapterforegroud(int chapterIndex);
  void SetStuffDynamic(Ref<Object> rect);

 private:
  Ref<Object> mforegroudRoot, mCloudObj;
};

// The arrow at either end of a chapter.
class ChapterChangeBtt : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void SetValid(bool valid);
  void OnPointerClick(const PointerEvent&) override;

  Action onClick;

 private:
  Ref<Image> img;
  Ref<Object> validObj;
  bool _valid = false;
};

// The chapter's number on its plate, in the player's language, also after the language is changed.
class ChapterIndexText : public Component {
 public:
  void Bind(Fields& fields) override { fields("index", index); }

 private:
  void Start() override;
  void OnDestroy() override;
  void Write();

  int index = 1;
};

// Shown for a moment after the last level of the game.
class ComingSoonCanvas : public ANeedLoadSingleton<ComingSoonCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/ComingSoonCanvas"};
  void Bind(Fields& fields) override { fields("skAni", skAni); }
  void Show();

 private:
  Routine Showing();

  Ref<Skeleton> skAni;
};
