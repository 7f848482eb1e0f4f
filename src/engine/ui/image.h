#pragma once

#include "engine/render/renderer.h"

// Fills its object's rectangle with a sprite, or with a plain colour when it has none.
class Image : public Renderer {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial };

  void Bind(Fields& fields) override;
  void Draw(Brush& brush) override;
  bool CatchesPointer() const override { return raycastTarget; }
  bool MayHide() const override { return !sprite || sprite->MayHide(); }
  bool DrawnFrom(const Brush&, DrawInputs& inputs) override {
    inputs.Add(sprite, type, fillMethod, fillAmount, preserveAspect);
    return true;
  }

  // Gives the object the sprite's own size.
  void SetNativeSize();

  const Sprite* sprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  bool preserveAspect = false;
  bool raycastTarget = false;
};

constexpr auto EnumNames(Image::Type) { return std::array{"simple", "sliced", "tiled", "filled"}; }
constexpr auto EnumNames(Image::FillMethod) { return std::array{"horizontal", "vertical", "radial"}; }
