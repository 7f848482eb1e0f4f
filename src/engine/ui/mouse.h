#pragma once

#include "engine/ui/pointer.h"

enum class MouseButton { Left = 1, Right, Middle };

// For desktop tools. The right and middle buttons reach these handlers alone: to everything else they do not exist.
struct OtherButtonHandler : virtual PointerHandler {
  virtual void OnButtonDown(MouseButton button) = 0;
  // Comes to the object that got the down, wherever the pointer is by then.
  virtual void OnButtonUp(MouseButton button) = 0;
};

namespace Input {

// The left button is the pointer itself.
void FeedButton(Vec2 world, MouseButton button, bool down);

}  // namespace Input
