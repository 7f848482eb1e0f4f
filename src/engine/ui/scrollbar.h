#pragma once

#include "engine/ui/controls.h"

// A vertical bar whose value runs from 0 at the top to 1 at the bottom. It stretches `handle` within its own rectangle.
class Scrollbar : public Component, public PressHandler, public DragHandler {
 public:
  void Bind(Fields& fields) override { fields("handle", handle_); }
  void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
  void OnDrag(const PointerEvent& event) override;
  float DragThreshold() const override { return 0; }

  float Value() const { return value_; }
  // Clamps, and notifies only on a change.
  void SetValue(float value);
  // The part of the content that shows at once.
  void SetVisibleShare(float share);

  Event<float> onValueChanged;

 private:
  void Show();

  float value_ = 0, share_ = 1;
  Ref<Object> handle_;
};
