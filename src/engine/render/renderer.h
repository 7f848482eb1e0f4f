#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <type_traits>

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

// What a renderer's drawing depends on besides its brush, as bits: the same bits, through the same brush, draw the
// same.
class DrawInputs {
 public:
  template <class... Values>
  void Add(const Values&... values) {
    (Put(values), ...);
  }
  bool operator==(const DrawInputs& other) const {
    return size_ == other.size_ && full_ == other.full_ && std::memcmp(bytes_.data(), other.bytes_.data(), size_) == 0;
  }
  // Too much was added to tell.
  bool Full() const { return full_; }

 private:
  template <class Value>
  void Put(const Value& value) {
    // Padding may differ where the values do not, which only draws anew.
    static_assert(std::is_trivially_copyable_v<Value>);
    if (size_ + sizeof(Value) > bytes_.size()) {
      full_ = true;
      return;
    }
    std::memcpy(bytes_.data() + size_, &value, sizeof(Value));
    size_ += sizeof(Value);
  }

  std::array<std::byte, 48> bytes_;
  std::size_t size_ = 0;
  bool full_ = false;
};

// The base of everything that draws.
class Renderer : public Sorted {
 public:
  void Bind(Fields& fields) override;
  Renderer* AsRenderer() final { return this; }
  virtual void Draw(Brush& brush) = 0;
  // Adds to the inputs all that Draw reads besides the brush, and does what Draw would do besides drawing; false where
  // it cannot tell, as for what moves by itself. Where it tells the same as in the frame before, through the same brush
  // and under the same boxes in front, the draw list draws again what it drew then (kept_draws.cpp).
  virtual bool DrawnFrom(const Brush&, DrawInputs&) { return false; }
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
  bool DrawnFrom(const Brush&, DrawInputs& inputs) override {
    inputs.Add(sprite, flipX);
    return true;
  }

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
