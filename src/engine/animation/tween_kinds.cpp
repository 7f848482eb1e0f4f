/*
 * Builds the ready-made tweens by handing StartTween a target, a duration and a begin function
 * that returns the setter. Begin reads the start value and captures it in the setter, which then
 * turns each eased fraction into a value on the target. Plain property tweens share one template
 * that writes through a reference to a field. Punches and shakes first work out a list of
 * shrinking offsets and then share one swinging setter. Paths use a function object instead,
 * because they must remember which waypoints they have told.
 */
#include "engine/animation/tween_state.h"
#include "engine/math/random.h"
#include "engine/render/renderer.h"

namespace {

using Setter = TweenState::Setter;

// PathFollower divides by this to get from a piece of the line back to a waypoint, so Smoothed
// must add exactly this many points for each point after the first.
constexpr int kSplineSteps = 12;

// `field` gives a reference into the target, which outlives every call of the setter.
template <class Target, class Field, class Value>
Tween TweenField(Ref<Target> target, Field field, Value to, float duration) {
  // The field is looked up and read inside the begin function, so a delayed or sequenced tween
  // starts from the value the field has by then.
  return StartTween(target, duration, [=]() -> Setter {
    Value& value = std::invoke(field, *target);
    // At t == 1 the target value itself is stored, so that no rounding error from the
    // interpolation remains. The unclamped form lets an ease overshoot either end.
    return [&value, from = value, to](float t) { value = t == 1 ? to : LerpUnclamped(from, to, t); };
  });
}

// Eases from the start value through each offset from it and back, each swing taking longer than the one before.
template <class Value>
Tween Swing(Ref<Object> object, Value Placement::*field, std::vector<Value> offsets, float duration) {
  // With a zero at both ends, swing i runs from offsets[i - 1] to offsets[i], and the first and
  // last swings start and end at rest.
  offsets.insert(offsets.begin(), Value(0));
  offsets.push_back(Value(0));
  const auto begin = [=]() -> Setter {
    return [object, field, offsets, start = (*object).*field](float t) {
      const int swings = static_cast<int>(offsets.size()) - 1;
      // Swing i lasts i units, so n swings last n(n + 1) / 2. With 3 swings that is 6 units: t =
      // 0.5 gives place 3, the loop takes off 1 for the first swing, and the remaining 2 of 2
      // units is the end of the second.
      float place = t * swings * (swings + 1) / 2;
      int swing = 1;
      while (swing < swings && place > swing) place -= swing++;
      (*object).*field =
          start + (t >= 1 ? Value(0) : Lerp(offsets[swing - 1], offsets[swing], Eased(Ease::OutQuad, place / swing)));
    };
  };
  // Each swing is eased by itself above, so the run as a whole must be linear to keep the lengths
  // of the swings as computed.
  return StartTween(object, duration, begin).SetEase(Ease::Linear);
}

// Callers make one offset fewer than this count, since the last swing is the way back, so the
// minimum of 2 guarantees one offset. A vibrato of 10 over 0.25 seconds gives 2.5, cut to 2.
int SwingCount(int vibrato, float duration) { return std::max(2, static_cast<int>(vibrato * duration)); }

// The offsets alternate in sign and shrink evenly. With 5 swings and elasticity 1 they are 1,
// -0.8, 0.6 and -0.4 times the punch; with elasticity 0 the odd ones are zero, so the value
// returns to the start without passing it.
template <class Value>
Tween Punch(Ref<Object> object, Value Placement::*field, Value punch, float duration, int vibrato, float elasticity) {
  std::vector<Value> offsets;
  for (int i = 0, count = SwingCount(vibrato, duration); i < count - 1; ++i) {
    offsets.push_back(punch * (1 - static_cast<float>(i) / count) * (i % 2 ? -Clamp01(elasticity) : 1));
  }
  return Swing(object, field, std::move(offsets), duration);
}

// A Catmull-Rom spline through the points, as kSplineSteps straight pieces between each two.
std::vector<Vec2> Smoothed(const std::vector<Vec2>& points) {
  // Needs at least one point, which PathFollower ensures by putting the object's own position
  // first.
  std::vector<Vec2> line{points[0]};
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec2 b = points[i - 1], c = points[i];
    // The first and last stretch lack an outer neighbour, so one is made by mirroring the inner
    // point across the end.
    const Vec2 a = i > 1 ? points[i - 2] : 2.f * b - c, d = i + 1 < points.size() ? points[i + 1] : 2.f * c - b;
    for (int step = 1; step < kSplineSteps; ++step)
      line.push_back(CatmullRom(a, b, c, d, static_cast<float>(step) / kSplineSteps));
    // The given point itself is added as the last step, so the line passes through it exactly.
    // Three points make 1 + 2 * 12 = 25 entries, with the given ones at 0, 12 and 24.
    line.push_back(c);
  }
  return line;
}

class PathFollower {
 public:
  // Must be built when the run begins, because it reads the object's position as the start of the
  // line. The waypoints are counted before that position is inserted, so the start is not one of
  // them.
  PathFollower(Ref<Object> object, std::vector<Vec2> points, PathOptions options, Tween tween)
      : object_(object),
        options_(std::move(options)),
        tween_(std::move(tween)),
        waypoints_(static_cast<int>(points.size())) {
    points.insert(points.begin(), options_.local ? object->LocalPosition() : object->WorldPosition());
    line_ = options_.smooth ? Smoothed(points) : std::move(points);
    // Entry i is the length of the line from its start to point i; the leading 0 keeps both
    // vectors the same size.
    for (std::size_t i = 1; i < line_.size(); ++i)
      distances_.push_back(distances_.back() + Distance(line_[i - 1], line_[i]));
  }

  void operator()(float t) {
    const float distance = Clamp01(t) * distances_.back();
    // The first entry beyond the distance lies strictly above the one before it, so the division
    // below is never by zero, even where points coincide. At the full length there is no such
    // entry, and the last point is taken.
    const std::size_t next = std::ranges::upper_bound(distances_, distance) - distances_.begin();
    const Vec2 point = next == line_.size()
                           ? line_.back()
                           : Lerp(line_[next - 1], line_[next],
                                  (distance - distances_[next - 1]) / (distances_[next] - distances_[next - 1]));
    options_.local ? object_->SetLocalPosition(point) : object_->SetWorldPosition(point);
    // A large step in t may pass several waypoints, and the loop tells each in turn. The count
    // never goes down, so running backwards repeats none. On a smooth path next = 25 gives 24 / 12
    // = 2 waypoints passed.
    const int passed = static_cast<int>(next - 1) / (options_.smooth ? kSplineSteps : 1);
    while (reported_ < std::min(passed, waypoints_) && tween_.IsAlive()) options_.onWaypoint(reported_++);
  }

 private:
  Ref<Object> object_;
  PathOptions options_;
  Tween tween_;  // a waypoint's callback may kill it
  std::vector<Vec2> line_;
  std::vector<float> distances_{0};
  int waypoints_, reported_ = 0;
};

}  // namespace

Tween TweenValue(Owner owner, float from, float to, float duration, std::function<void(float)> set) {
  return StartTween(owner, duration,
                    [=]() -> Setter { return [=](float t) { set(t == 1 ? to : LerpUnclamped(from, to, t)); }; });
}

Tween TweenMove(Ref<Object> object, Vec2 world, float duration) {
  return StartTween(object, duration, [=]() -> Setter {
    return [=, from = object->WorldPosition()](float t) {
      object->SetWorldPosition(t == 1 ? world : LerpUnclamped(from, world, t));
    };
  });
}

Tween TweenLocalMove(Ref<Object> object, Vec2 local, float duration) {
  // Turns the local goal into one for `position` by taking off the gap between the two, as it is
  // at this call. With position 10, local position 60 and a goal of 100, the gap is 50 and
  // `position` goes to 50.
  return TweenPosition(object, local - (object->LocalPosition() - object->position), duration);
}

Tween TweenPosition(Ref<Object> object, Vec2 position, float duration) {
  return TweenField(object, &Object::position, position, duration);
}
Tween TweenScale(Ref<Object> object, Vec2 scale, float duration) {
  return TweenField(object, &Object::scale, scale, duration);
}
Tween TweenRotate(Ref<Object> object, float degrees, float duration) {
  return TweenField(object, &Object::rotation, degrees, duration);
}
Tween TweenSize(Ref<Object> object, Vec2 size, float duration) {
  return TweenField(object, &Object::size, size, duration);
}
Tween TweenFade(Ref<CanvasGroup> group, float alpha, float duration) {
  return TweenField(group, &CanvasGroup::alpha, alpha, duration);
}
Tween TweenColor(Ref<Renderer> renderer, Color color, float duration) {
  return TweenField(renderer, &Renderer::color, color, duration);
}

Tween TweenFade(Ref<Renderer> renderer, float alpha, float duration) {
  // Refers to the alpha channel alone, so the other channels can be changed by others meanwhile.
  // TweenColor writes the whole color, alpha included.
  return TweenField(
      renderer, [](Renderer& target) -> float& { return target.color.a; }, alpha, duration);
}

Tween PunchPosition(Ref<Object> object, Vec2 punch, float duration, int vibrato, float elasticity) {
  return Punch(object, &Placement::position, punch, duration, vibrato, elasticity);
}

Tween PunchScale(Ref<Object> object, Vec2 punch, float duration, int vibrato, float elasticity) {
  return Punch(object, &Placement::scale, punch, duration, vibrato, elasticity);
}

Tween PunchRotation(Ref<Object> object, float punch, float duration, int vibrato, float elasticity) {
  return Punch(object, &Placement::rotation, punch, duration, vibrato, elasticity);
}

Tween ShakePosition(Ref<Object> object, float strength, float duration, int vibrato) {
  std::vector<Vec2> offsets;
  float angle = Random::Cosmetic().Range(0.f, 360.f);
  for (int i = 0, count = SwingCount(vibrato, duration); i < count - 1; ++i) {
    // A turn of 90 to 270 degrees keeps each offset at least a quarter turn away from the last, so
    // the object visibly changes direction.
    angle += Random::Cosmetic().Range(90.f, 270.f);
    offsets.push_back(Direction(angle) * strength * (1 - static_cast<float>(i) / count));
  }
  return Swing(object, &Placement::position, std::move(offsets), duration);
}

Tween TweenPath(Ref<Object> object, std::vector<Vec2> points, float duration, PathOptions options) {
  // The follower needs the handle that StartTween has yet to return, so begin captures a shared
  // slot that is filled before the run begins. The slot holds a weak handle, so the state does not
  // keep itself alive through its own begin function.
  const auto self = std::make_shared<Tween>();
  return *self = StartTween(object, duration, [=]() -> Setter { return PathFollower(object, points, options, *self); });
}
