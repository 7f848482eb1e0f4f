/*
 * Moves an object along a parabola that first falls back from its target and then speeds onto it,
 * and staggers flights that start together. The constructor works out the acceleration and both
 * times, At turns elapsed time into a position, and Carrying applies that once a frame.
 */
#include "framework/motion/dip_flight.h"

namespace {

constexpr int kLastPlace = 5;
constexpr float kSmallestWobble = 10;

}  // namespace

DipFlight::DipFlight(Vec2 from, Vec2 to, float g, float dropMul, int place, float dipPerMul) : from_(from), to_(to) {
  const float up = to.y < from.y ? -1 : 1, dip = dipPerMul * dropMul;
  // Place 0 keeps the full g, and place 5 or later gets 7/12 of it. With g 800, place 0, a dip of
  // 100 and a target 300 higher in y, dipTime_ is 0.5 and riseTime_ 1: At(0.5) lies 100 below the
  // start and At(1.5) meets the target.
  acceleration_ = up * g * (1 - std::min(place, kLastPlace) / 12.f);
  dipTime_ = std::sqrt(std::abs(2 * dip / acceleration_));
  riseTime_ = std::sqrt(std::abs(2 * (to.y - from.y + up * dip) / acceleration_));
}

Vec2 DipFlight::At(float elapsed) const {
  // Gives the exact target at the end, and keeps a duration of zero out of the division below.
  if (elapsed >= Duration()) return to_;
  const float share = elapsed / Duration();
  return {Lerp(from_.x, to_.x, share * share), from_.y + acceleration_ * elapsed * (elapsed / 2 - dipTime_)};
}

// The flight comes by value so that the coroutine owns a copy and does not depend on the DipFlight
// that Carry was called on.
Routine DipFlight::Carrying(DipFlight flight, Ref<Object> object, Action onStep) {
  for (float elapsed = 0; elapsed <= flight.Duration() && object; elapsed += Time::Delta()) {
    object->SetWorldPosition(flight.At(elapsed));
    onStep();
    co_await NextFrame();
  }
  if (object) object->SetWorldPosition(flight.to_);
}

void DipFlight::Wobble(Ref<Object> object, float maxRotation) const {
  RandomStream& random = Random::Cosmetic();
  PunchRotation(object, random.Range(kSmallestWobble, maxRotation) * (random.Range(0, 2) ? 1 : -1), WobbleTime(), 1, 1);
}

int FlightQueue::Join(float spacing) {
  // Three joins at one moment wait 0, 0.075 and 0.15 seconds and get places 0, 1 and 2. The small
  // addend below keeps rounding from costing a place.
  const float wait = std::clamp(static_cast<float>(_nextTime - Time::Now()), 0.f, kLastPlace * kSlot);
  _nextTime = Time::Now() + wait + spacing;
  return static_cast<int>(wait / kSlot + 1e-3f);
}
