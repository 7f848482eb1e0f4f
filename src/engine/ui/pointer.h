#pragma once

#include <string>

#include "engine/scene/object.h"

struct PointerEvent {
  Vec2 position{0};  // in world space
  Vec2 delta{0};
  Vec2 pressPosition{0};
  Ref<Object> hit;  // what is under the pointer
};

// A component takes pointer events by also deriving from these. Its object's rectangle then catches the pointer, and
// so does whatever catches it below that object: an event goes to the nearest object upwards that handles its kind.
struct PointerHandler {
  virtual ~PointerHandler() = default;
};
struct PressHandler : virtual PointerHandler {
  virtual void OnPointerDown(const PointerEvent&) {}
  // Comes to the object that got the down, wherever the pointer is by then.
  virtual void OnPointerUp(const PointerEvent&) {}
  // Comes instead of the up when input is switched off, or a scroll view takes the press over.
  virtual void OnPointerCancel() {}
};
struct ClickHandler : virtual PointerHandler {
  virtual void OnPointerClick(const PointerEvent&) = 0;
};
struct DragHandler : virtual PointerHandler {
  // How far the pointer must move before a drag begins.
  virtual float DragThreshold() const { return 10; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) = 0;
  virtual void OnEndDrag(const PointerEvent&) {}
};
struct HoverHandler : virtual PointerHandler {
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
};
struct WheelHandler : virtual PointerHandler {
  virtual void OnWheel(float notches) = 0;
};

// Pointer events flow only while the scene has an enabled one.
class EventSystem : public Component {
 public:
  // The scene's event system, enabled or not.
  static Ref<EventSystem> Current();

 private:
  void OnCreate() override;
};

// Decides which of the objects below it may be hit.
class Raycaster : public Component {
 public:
  void Shape(DrawState& state) const override;
  virtual bool Accepts(const Object&) const { return true; }
};

// The frontmost object that catches a pointer at this world position.
Ref<Object> Raycast(Vec2 position);

enum class Key { Back, Enter, Backspace, Delete };

// Mouse and touch are one pointer. What is fed in takes effect in the next frame, in order.
namespace Input {

void FeedPress(Vec2 world);
void FeedMove(Vec2 world);
void FeedRelease(Vec2 world);
void FeedWheel(float notches);
void FeedKey(Key key);
void FeedText(std::string text);

// Delivers what was fed in; the engine calls it once a frame.
void Dispatch();

bool KeyPressed(Key key);  // in this frame
const std::string& TypedText();
bool PointerPressed();  // in this frame, whether or not input is switched on
bool PointerReleased();
bool PointerHeld();
Vec2 PointerPosition();

}  // namespace Input
