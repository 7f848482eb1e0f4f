#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"

class CanvasGroup;
class Renderer;
struct TweenState;

// A handle to a running tween, which may be dropped. The tween starts with the next tween pass, takes its start value
// then (after its delay), goes on while its target is inactive and ends without a word when the target is destroyed.
class Tween {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<TweenState>& state) : state_(state) {}

  Tween& SetEase(Ease ease);  // OutQuad unless set
  Tween& SetEase(Curve curve);
  Tween& SetDelay(float seconds);
  // A negative count repeats for ever. With `yoyo` every second run goes backwards.
  Tween& SetLoops(int count, bool yoyo = false);
  Tween& OnUpdate(Action action);
  // Exactly one of these two runs, once.
  Tween& OnComplete(Action action);
  Tween& OnKill(Action action);

  bool IsAlive() const;
  void Kill();
  // Jumps to the end and completes.
  void Complete();

 protected:
  friend class Sequence;
  std::weak_ptr<TweenState> state_;
};

// Plays tweens one after another or side by side:  Sequence(this).Append(a).Join(b).AppendInterval(1).OnComplete(done);
// They then belong to the sequence, and are killed through it or its owner.
class Sequence : public Tween {
 public:
  explicit Sequence(Owner owner);

  Sequence& Append(const Tween& tween);
  // Starts together with the last one appended.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float time, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Action action);
};

// Kills the tweens of exactly this object, component or other owner.
void KillTweens(Owner target);
bool IsTweening(Owner target);

Tween TweenValue(Owner owner, float from, float to, float duration, std::function<void(float)> set);
Tween TweenMove(Ref<Object> object, Vec2 world, float duration);
Tween TweenLocalMove(Ref<Object> object, Vec2 local, float duration);
// Moves `position`, which is measured from the anchor.
Tween TweenPosition(Ref<Object> object, Vec2 position, float duration);
Tween TweenScale(Ref<Object> object, Vec2 scale, float duration);
inline Tween TweenScale(Ref<Object> object, float scale, float duration) {
  return TweenScale(object, Vec2(scale), duration);
}
Tween TweenRotate(Ref<Object> object, float degrees, float duration);
Tween TweenSize(Ref<Object> object, Vec2 size, float duration);
Tween TweenFade(Ref<CanvasGroup> group, float alpha, float duration);
Tween TweenFade(Ref<Renderer> renderer, float alpha, float duration);
Tween TweenColor(Ref<Renderer> renderer, Color color, float duration);

// Out by `punch` and back to the start, in about `vibrato` swings a second; `elasticity` is how far it swings past it.
Tween PunchPosition(Ref<Object> object, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Ref<Object> object, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Ref<Object> object, float punch, float duration, int vibrato = 10, float elasticity = 1);
Tween ShakePosition(Ref<Object> object, float strength, float duration, int vibrato = 10);

struct PathOptions {
  bool local = false;   // the points are in the parent's space
  bool smooth = false;  // a spline through the points instead of straight lines
  // Told the index of each of the given points as it is reached, in order.
  Callback<int> onWaypoint;
};
// From where the object is, through the points, at constant speed (before the ease).
Tween TweenPath(Ref<Object> object, std::vector<Vec2> points, float duration, PathOptions options = {});

void TickTweens();
