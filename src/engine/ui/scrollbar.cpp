/*
 * Turns a press or drag into a value and shows it through the handle's anchors.
 */
#include "engine/ui/scrollbar.h"

REGISTER_COMPONENT(Scrollbar);

void Scrollbar::OnDrag(const PointerEvent& event) {
  const Rect track = object->LocalRect();
  const float fromTop = (track.max.y - object->ToLocal(event.position).y) / track.Size().y;
  // Centres the handle on the pointer: with a share of 0.2, halfway down gives (0.5 - 0.1) / 0.8 =
  // 0.5. A full share leaves no travel and would divide by zero.
  if (share_ < 1) SetValue((fromTop - share_ / 2) / (1 - share_));
}

void Scrollbar::SetValue(float value) {
  value = Clamp01(value);
  if (std::exchange(value_, value) == value) return;
  Show();
  onValueChanged(value);
}

void Scrollbar::SetVisibleShare(float share) {
  constexpr float kSmallestHandle = 0.05f;
  share_ = std::clamp(share, kSmallestHandle, 1.f);
  Show();
}

void Scrollbar::Show() {
  handle_->anchorMax.y = 1 - value_ * (1 - share_);
  handle_->anchorMin.y = handle_->anchorMax.y - share_;
}
