#pragma once

#include <array>
#include <optional>

#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"

class Brush;

enum class Layer { Background, Default, Effect, UI, FrontUI, FloatUI, upUI, Top };
constexpr auto EnumNames(Layer) {
  return std::array{"Background", "Default", "Effect", "UI", "FrontUI", "FloatUI", "upUI", "Top"};
}

// A component with a place in the one order of drawing. What is left unset comes from the canvas or group above it.
class Sorted : public Component {
 public:
  void Bind(Fields& fields) override;
  int Order() const { return order.value_or(0); }

  std::optional<Layer> layer;
  std::optional<int> order;
};

// Starts a stretch of the drawing order for what is below it. At the scene root it also fills the camera's view.
class Canvas : public Sorted {
 public:
  void Shape(DrawState& state) const override;

 private:
  void OnEnable() override { FitView(); }
  void LateUpdate() override { FitView(); }
  void FitView();
};

// Sorts all that is below it as one thing; orders inside it count only against each other.
class SortingGroup : public Sorted {
 public:
  void Shape(DrawState& state) const override;
};

class CanvasGroup : public Component {
 public:
  void Bind(Fields& fields) override;
  void Shape(DrawState& state) const override;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Clips drawing and pointers below it to its rectangle.
class Mask : public Component {
 public:
  void Shape(DrawState& state) const override;
};

// The base of everything that draws.
class Renderer : public Sorted {
 public:
  void Bind(Fields& fields) override;
  Renderer* AsRenderer() final { return this; }
  virtual void Draw(Brush& brush) = 0;
  // Whether some of what it draws may be opaque, and so hide what lies behind it.
  virtual bool MayHide() const { return false; }
  // Whether its object's rectangle stops pointers.
  virtual bool CatchesPointer() const { return false; }

  Color color;
  bool additive = false;
  float gray = 0;  // 1 drains all colour
  // Hides it without stopping it, unlike disabling.
  bool visible = true;
};

// Draws a sprite at its own size, with its pivot on the object.
class SpriteRenderer : public Renderer {
 public:
  void Bind(Fields& fields) override;
  void Draw(Brush& brush) override;
  bool MayHide() const override { return sprite && sprite->MayHide(); }

  const Sprite* sprite = nullptr;
  bool flipX = false;
};

// Draws a line through points in world space by repeating a sprite along it.
class LineRenderer : public Renderer {
 public:
  void Bind(Fields& fields) override;
  void Draw(Brush& brush) override;

  std::vector<Vec2> points;
  const Sprite* sprite = nullptr;
  float width = 20;
  std::optional<float> endWidth;
  float endAlpha = 1;
  float spacing = 40;  // the length of one repeat
  float offset = 0;    // in repeats; lowering it moves the pattern towards the end
};

// An orthographic camera, centred on its object.
class Camera : public Component {
 public:
  static Ref<Camera> Main();
  // The part of the world that shows; the default view when there is no camera.
  static Rect View();

  void Bind(Fields& fields) override;

  static constexpr Vec2 kDefaultView{750, 1400};
  Vec2 viewSize = kDefaultView;
  Color background{0, 0, 0, 1};

 private:
  void OnEnable() override;
};
