#pragma once

#include <deque>
#include <map>
#include <vector>

#include "board/grid/hex.h"
#include "framework/core/pool.h"

// One straight piece of an aim line, with a marker at its end: a bounce, or the end of the path.
class MyLineRenderShow : public Component {
 public:
  void Bind(Fields& fields) override;
  // A stub (not normal mode) has no marker and fades out.
  void Show(Vec2 start, Vec2 end, bool endSegment, bool isNormalMode);
  void SetWidth(float start, float end);
  void SetLineTexture(const Sprite* texture) { line->sprite = texture; }
  void SetTexturTiling(float repeatLength) { line->spacing = repeatLength; }
  void SetTexturOffSet(float repeats) { line->offset = repeats; }
  void SetTexturAlpha(float alpha) { line->endAlpha = alpha; }
  void Hide() { object->SetActive(false); }
  bool normalMode() const { return mNormalMode; }

 private:
  float defaultWidth = 60;  // the width at which the markers have scale 1
  Ref<Object> middleEffect, endEffect;
  Ref<LineRenderer> line;
  bool mNormalMode = true;
};

// Draws a path as pieces with a pattern that runs along them. Unless the player has the whole-line ability, only the
// first piece is full and the second a stub.
class UILvMyLineRender : public Component {
 public:
  void Bind(Fields& fields) override;
  void SetTexture(const Sprite* img, const Sprite* omit);
  void SetPoints(std::vector<Vec2> points);

  bool debug = false;

 private:
  void LateUpdate() override;
  void Measure(bool intact);
  Ref<MyLineRenderShow> GetFromPool();
  void Release(Ref<MyLineRenderShow> piece);

  Curve widthCure;
  Ref<MyLineRenderShow> pre;
  float uvSpeed = 1, uvLoopLength = 300;
  const Sprite *_img = nullptr, *_omitImg = nullptr;
  std::vector<Vec2> _points;
  std::deque<Ref<MyLineRenderShow>> _pool;
  // The pieces on screen, and the length of the path that each stands for.
  std::vector<Ref<MyLineRenderShow>> _nowShowList;
  std::vector<float> _lengthList;
  float _totalLength = 0;
};

class UILvAimLine : public Component {
 public:
  void Bind(Fields& fields) override;
  // Orange and violet have no line of their own, and leave it as it is.
  void SetLineColor(CellColorType color);
  // The points are in world space.
  void Show(std::vector<Vec2> points);
  void Hide() { lineRender->object->SetActive(false); }
  void HideArrow() { arrow->SetActive(false); }
  bool IsShown() const { return lineRender->object->ActiveSelf(); }

 private:
  Ref<UILvMyLineRender> lineRender;
  Ref<Object> arrow;
  std::array<const Sprite*, 4> images_{}, stubImages_{};  // by colour
};

struct UILvNodeTipEffectPool : AMonoPool<UILvNodeTipEffectPool, CommonPoolObj> {
  static constexpr auto PrefabPath = "Prefabs/Effects/nodeTip";
};

// Marks the slots that a shot would reach. A marker that stays is not touched, so its animation runs on.
class UILvNodeTipShowUtil : public SingletonScript<UILvNodeTipShowUtil> {
 public:
  void Show(const std::vector<GridPos>& slots);
  void Show(GridPos slot) { Show(std::vector{slot}); }
  void Clear() { Show(std::vector<GridPos>()); }

 private:
  std::map<int, Ref<CommonPoolObj>> _tips;
};
