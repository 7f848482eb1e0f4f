/*
 * Moves `content` under drags, flings and the wheel. Dragging sets the position directly, while
 * the wheel only adds to `velocity`; LateUpdate measures the speed of a drag, and after it lets
 * the content glide and spring back. Limits gives the permitted positions to all of them, in the
 * space of the content's parent. LateUpdate also raises the change event, so a position set from
 * code is reported there too.
 */
#include "engine/ui/scroll_view.h"

#include "engine/timing/time.h"

REGISTER_COMPONENT(ScrollView);

namespace {

constexpr float kSpeedKeptAfterASecond = 0.08f, kSlowestGlide = 8;
constexpr float kSpringRate = 14, kMostStretch = 140;
constexpr float kWheelSpeed = 700;
constexpr float kVelocitySmoothing = 20;

}  // namespace

void ScrollView::Bind(Fields& fields) {
  fields("content", content);
  fields("horizontal", horizontal);
  fields("vertical", vertical);
  fields("elastic", elastic);
}

// Content smaller than the view stays at its top left.
Rect ScrollView::Limits() const {
  const Affine toParent = content->Parent()->WorldMatrix().Inverse() * object->WorldMatrix();
  const Rect view = toParent.Bounds(object->LocalRect());
  // The content's rectangle with `position` taken out, so that view edge minus body edge is the
  // position at which the two edges meet.
  const Rect body =
      Affine::Pose(content->LocalPosition() - content->position, 0, content->scale).Bounds(content->LocalRect());
  // In x, a view from 0 to 100 and a body from 0 to 300 allow positions from -200 to 0. A body
  // only 60 wide gives 40 and 0, the wrong way round, and the next line makes both 0, so the left
  // edges meet.
  Rect limits{view.max - body.max, view.min - body.min};
  limits.min.x = std::min(limits.min.x, limits.max.x);
  limits.max.y = std::max(limits.max.y, limits.min.y);
  return limits;
}

Vec2 ScrollView::Clamped(Vec2 position) const {
  const Rect limits = Limits();
  return {horizontal ? std::clamp(position.x, limits.min.x, limits.max.x) : position.x,
          vertical ? std::clamp(position.y, limits.min.y, limits.max.y) : position.y};
}

Vec2 ScrollView::NormalizedPosition() const {
  const Rect limits = Limits();
  const Vec2 scrolled = limits.max - content->position, room = limits.Size();
  // An axis with no room to scroll reports its resting end, left or top, and avoids dividing by
  // zero.
  return {room.x > 0 ? scrolled.x / room.x : 0, room.y > 0 ? scrolled.y / room.y : 1};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  content->position += (Limits().At(1.f - position) - content->position) * Axes();
  StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  if (!content) return;
  dragging_ = true;
  grab_ = content->Parent()->ToLocal(event.position);
  grabbedPosition_ = content->position;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging_ || !content) return;
  // Worked out from the grab each time, so the stretch below does not build up from one event to
  // the next.
  const Vec2 wanted = grabbedPosition_ + (content->Parent()->ToLocal(event.position) - grab_) * Axes();
  const Vec2 allowed = Clamped(wanted), beyond = wanted - allowed;
  // The excess is damped and never reaches `kMostStretch`: 140 beyond shows as about 47, 280 as
  // 70.
  content->position = allowed + (elastic ? beyond * kMostStretch / (Length(beyond) + 2 * kMostStretch) : Vec2(0));
}

void ScrollView::OnWheel(float notches) { velocity += (vertical ? Vec2(0, -notches) : Vec2(notches, 0)) * kWheelSpeed; }

void ScrollView::OnDisable() {
  dragging_ = false;
  StopMovement();
}

void ScrollView::LateUpdate() {
  const float seconds = Time::Delta();
  if (!content || seconds <= 0) return;
  if (dragging_) {
    // The speed is taken from how far the content really moved since the last frame, smoothed so
    // that one uneven frame does not decide the fling.
    velocity = Lerp(velocity, (content->position - lastPosition_) / seconds, seconds * kVelocitySmoothing);
  } else {
    // The power makes the slowdown depend on time, not on the frame rate.
    velocity = Length(velocity) < kSlowestGlide ? Vec2(0) : velocity * std::pow(kSpeedKeptAfterASecond, seconds);
    const Vec2 position = content->position + velocity * Axes() * seconds, allowed = Clamped(position);
    // At 60 frames a second the spring takes back about 23% of the excess per frame. Within half a
    // unit, or when not elastic, the content goes straight to the limit.
    const float spring = elastic && Distance(position, allowed) > 0.5f ? seconds * kSpringRate : 1;
    if (position != allowed) velocity = Lerp(velocity, Vec2(0), 2 * spring);
    content->position = Lerp(position, allowed, spring);
  }
  if (std::exchange(lastPosition_, content->position) != content->position) onValueChanged(NormalizedPosition());
}
