/*
 * Turns a time into a value: a wave with an amplitude wins over keys, and otherwise the two keys
 * around the time are blended by the later one's ease. Keys must be sorted by time, since they are
 * binary searched.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/geometry.h"

namespace {

float BounceOut(float t) {
  const auto arc = [t](float center, float floor) { return 7.5625f * (t - center) * (t - center) + floor; };
  if (t < 1 / 2.75f) return arc(0, 0);
  if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
  if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
  return arc(2.625f / 2.75f, 0.984375f);
}

// Each family is given by its "in" form; the other two are reflections of that.
float EaseIn(Ease family, float t) {
  switch (family) {
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::InQuad:
      return t * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::InExpo:
      return std::exp2(10 * (t - 1));
    case Ease::InBack:
      return t * t * (2.70158f * t - 1.70158f);
    case Ease::InElastic:
      return -std::exp2(10 * (t - 1)) * std::sin((t - 1.075f) * 2 * kPi / 0.3f);
    default:
      return 1 - BounceOut(1 - t);
  }
}

}  // namespace

float Eased(Ease ease, float t) {
  // The ends are made exact here, which the formulas alone would miss: InExpo gives 2^-10 at 0.
  if (t <= 0 || t >= 1) return Clamp01(t);
  if (ease == Ease::Linear) return t;
  if (ease == Ease::Step) return 0;
  // From InSine on, eases come in threes: OutQuad, 6, gives (6 - 2) % 3 = form 1 and family 5,
  // InQuad.
  const int form = (static_cast<int>(ease) - static_cast<int>(Ease::InSine)) % 3;
  const auto family = static_cast<Ease>(static_cast<int>(ease) - form);
  if (form == 0) return EaseIn(family, t);
  if (form == 1) return 1 - EaseIn(family, 1 - t);
  return t < 0.5f ? EaseIn(family, 2 * t) / 2 : 1 - EaseIn(family, 2 - 2 * t) / 2;
}

float Curve::Evaluate(float time) const {
  if (wave.amplitude != 0) return wave.around + wave.amplitude * std::sin(2 * kPi * (time * wave.cycles + wave.phase));
  if (keys.empty()) return time;
  // Finds the first key strictly later than the time, so the span divided by below is not zero; of
  // keys sharing a time, the last starts the next piece.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = next[-1];
  if (next == keys.end()) return last.value;
  return LerpUnclamped(last.value, next->value, Eased(next->ease, (time - last.time) / (next->time - last.time)));
}
