#pragma once

#include <array>

#include "engine/scene/object.h"

// Lines its active children up by their rectangles, from the left and from the top, every frame.
class Layout : public Component {
 public:
  enum class Direction { Horizontal, Vertical, Grid };

  void Bind(Fields& fields) override;
  // Arranges now, for code that needs the positions before the frame ends.
  void Arrange();

  Direction direction = Direction::Horizontal;
  Vec2 spacing{0}, padding{0};
  int columns = 2;
  float align = 0.5f;
  bool fit = false;

 private:
  void LateUpdate() override { Arrange(); }
};

constexpr auto EnumNames(Layout::Direction) { return std::array{"horizontal", "vertical", "grid"}; }
