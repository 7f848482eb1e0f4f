/*
 * Shifts the draw order of a composite view as a whole, and declares components that set a canvas
 * layer, size a sprite and show images in grey. An OrderSortDomain pairs a target with its order
 * inside the view; GroupSort holds lists of them and writes offSet plus that order into each
 * target. It does so in OnCreate, so a later change to offSet shows only after another
 * RefreshSort. The other components share no state with it.
 */
#pragma once

#include <vector>

#include "engine/engine.h"

// A renderer, sorting group or canvas, and its order relative to the rest of a composite view.
template <class T>
struct OrderSortDomain {
  void Bind(Fields& fields) {
    // The key follows from T alone. These strings name the field in bound data, so "rder" has to
    // stay as it is for data that uses it.
    fields(std::is_same_v<T, Canvas> ? "canvas" : std::is_same_v<T, SortingGroup> ? "sg" : "rder", target);
    fields("order", order);
  }
  // Assigns instead of adding, so repeated calls do not pile up: order 3 with offSet 10 gives 13
  // however often it runs. Needs a target.
  void RefreshOrder(int offSet) const { target->order = offSet + order; }

  Ref<T> target;
  int order = 0;
};
using RenderOrderSortDomain = OrderSortDomain<Renderer>;
using SortGroupOrderSortDomain = OrderSortDomain<SortingGroup>;
using CanvasOrderSortDomain = OrderSortDomain<Canvas>;

// Moves a whole composite view forward or back by one number.
template <class Domain>
class GroupSort : public Component {
 public:
  void Bind(Fields& fields) override {
    fields("offSet", offSet);
    fields("rderSorts", rderSorts);
    fields("canvasSorts", canvasSorts);
  }
  void RefreshSort() const {
    for (const auto& entry : rderSorts) entry.RefreshOrder(offSet);
    for (const auto& entry : canvasSorts) entry.RefreshOrder(offSet);
  }

  int offSet = 0;

 private:
  void OnCreate() override { RefreshSort(); }

  // Domain decides whether these are renderers or sorting groups; canvases have their own list in
  // both cases.
  std::vector<Domain> rderSorts;
  std::vector<CanvasOrderSortDomain> canvasSorts;
};
using RenderOrderGroupSort = GroupSort<RenderOrderSortDomain>;
using OrderGroupSort = GroupSort<SortGroupOrderSortDomain>;

class CanvasLayerSort : public Component {
 public:
  void Bind(Fields& fields) override { fields("mLayerName", mLayerName); }

 private:
  void Start() override;

  Layer mLayerName = Layer::Default;
};

// Sizes its object's sprite renderer like an image, through the object's scale.
class UISpriteRendererHelp : public Component {
 public:
  enum class UISpriteRendererHelpModeType {
    CustomPixel,
    OriginalPixel,
    AutoHeight,
    AutoHeightByNormalWidth,
    ByScaleXY,
    ByScale,
    None
  };

  void Bind(Fields& fields) override;
  void ReCalculateScale();

  Ref<SpriteRenderer> spriteRender();
  Vec2 size() const { return _size; }
  void size(Vec2 value);
  // The sprite, order and colour getters read from the renderer and keep no copy here, so they
  // need spriteRender() to yield one.
  const Sprite* sprite() { return spriteRender()->sprite; }
  void sprite(const Sprite* value);
  int sortOrder() { return spriteRender()->Order(); }
  void sortOrder(int value) { spriteRender()->order = value; }
  // A reference to the renderer's own colour: assigning to it, or to one channel, changes the
  // renderer directly.
  Color& color() { return spriteRender()->color; }

 private:
  void Start() override { ReCalculateScale(); }

  UISpriteRendererHelpModeType _mode = UISpriteRendererHelpModeType::CustomPixel;
  Vec2 _size{100};
  float _scale = 1, _normalWidth = 80;
  Ref<SpriteRenderer> _render;
};

// The names stand in the order of the enumerators. A new mode needs its name at the same place
// here, or the later ones shift by one.
constexpr auto EnumNames(UISpriteRendererHelp::UISpriteRendererHelpModeType) {
  return std::array{"CustomPixel", "OriginalPixel", "AutoHeight", "AutoHeightByNormalWidth",
                    "ByScaleXY",   "ByScale",       "None"};
}

// Shows a group of images and skeletons in grey, at once or with a fade.
class GrayRenderBlit : public Component {
 public:
  void Bind(Fields& fields) override;
  void EnableGray(bool value);
  void RefreshToRender();
  void ShowAsGray(bool value);
  void FadeToGray(float time);
  void FadeToColor(float time);
  float& thresholdValue() { return _value; }

 private:
  void Update() override;
  Routine Fading(float time, bool toGray);

  std::vector<Ref<Renderer>> sgs, imgs;
  bool debug = false, gray_ = false;
  float debugValue = 1, _value = 1;
};
