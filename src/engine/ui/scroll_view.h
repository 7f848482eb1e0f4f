#pragma once

#include "engine/scene/event.h"
#include "engine/ui/pointer.h"

// Lets the player drag, fling and wheel `content` within this object's rectangle. Add a Mask to clip it.
class ScrollView : public Component, public PressHandler, public DragHandler, public WheelHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerDown(const PointerEvent&) override { StopMovement(); }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
  void OnWheel(float notches) override;

  // 0 shows the content's left or bottom end, 1 its right or top end.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void StopMovement() { velocity = Vec2(0); }
  bool IsDragging() const { return dragging_; }

  Ref<Object> content;
  bool horizontal = false, vertical = true, elastic = true;
  Vec2 velocity{0};
  // Raised with the normalised position in each frame in which the content has moved.
  Event<Vec2> onValueChanged;

 private:
  void OnDisable() override;
  void LateUpdate() override;
  // The values of the content's position at which it still covers the view.
  Rect Limits() const;
  Vec2 Clamped(Vec2 position) const;
  Vec2 Axes() const { return {horizontal, vertical}; }

  bool dragging_ = false;
  Vec2 grab_{0}, grabbedPosition_{0}, lastPosition_{0};
};
