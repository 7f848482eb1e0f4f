#include "elements/motion/collect_motion.h"

#include "board/grid_content.h"

REGISTER_COMPONENT(UILvCellCollectAniUtil);

namespace {

constexpr float kDip = 75;
constexpr float kMinPunch = 10;
constexpr float kPeakScale = 1.6f;
constexpr float kScaleBlendShare = 0.3f;

// Flights that start close together each accelerate a little less, so that they arrive one after another.
constexpr float kQueueGap = 0.1f, kQueuePlaceTime = 0.075f, kLongestQueueTime = 0.375f;
constexpr float kSlowdownPerPlace = 1.f / 12;

}  // namespace

DipFlight::DipFlight(Vec2 from, Vec2 to, float g, float dip) : from_(from) {
  const float rise = to.y - from.y;
  dipTime = std::sqrt(2 * dip / g);
  duration = dipTime + std::sqrt(2 * (std::abs(rise) + dip) / g);
  acceleration_ = {duration > 0 ? 2 * (to.x - from.x) / (duration * duration) : 0, rise < 0 ? -g : g};
}

Vec2 DipFlight::At(float time) const {
  return from_ + Vec2(0, -dipTime * acceleration_.y * time) + acceleration_ * (time * time / 2);
}

void UILvCellCollectAniUtil::Bind(Fields& fields) {
  fields("g", g);
  fields("scaleCure", scaleCure);
}

void UILvCellCollectAniUtil::PlayCollectAni(Ref<Object> uiObj, Vec2 toPos, Action onFinish,
                                            const std::function<void(CollectPathSet&)>& setFun) {
  CollectPathSet set;
  if (setFun) setFun(set);
  StartRoutine(DoCollectAni(uiObj, toPos, std::move(onFinish), set));
}

int UILvCellCollectAniUtil::TakePlaceInQueue() {
  const float delay = std::clamp(static_cast<float>(_nextTime - Time::Now()), 0.f, kLongestQueueTime);
  _nextTime = Time::Now() + delay + kQueueGap;
  return static_cast<int>(delay / kQueuePlaceTime + 1e-4f);
}

Tween UILvCellCollectAniUtil::TweenFlightScale(Ref<Object> uiObj, float targetScale, float duration) {
  return TweenValue(uiObj, 0, 1, duration,
                    [uiObj, targetScale, curve = scaleCure, start = uiObj->scale](float progress) {
                      const float plain = Lerp(1.f, targetScale, progress);
                      uiObj->scale = Lerp(start, Vec2(1), progress / kScaleBlendShare) *
                                     LerpUnclamped(plain, kPeakScale, curve.Evaluate(progress));
                    });
}

Routine UILvCellCollectAniUtil::DoCollectAni(Ref<Object> uiObj, Vec2 toPos, Action onFinish, CollectPathSet set) {
  KillTweens(uiObj);
  uiObj->SetParent(Battle().collectFlyRoot);
  const DipFlight flight(uiObj->WorldPosition(), toPos, g * (1 - TakePlaceInQueue() * kSlowdownPerPlace),
                         kDip * set.dropMul);

  const float flourishTime = flight.dipTime + flight.duration;
  if (set.hasRotation) {
    const float angle = Random::Cosmetic().Range(kMinPunch, set.maxRotation);
    PunchRotation(uiObj, Random::Cosmetic().Range(0, 2) == 0 ? angle : -angle, flourishTime, 1, 1);
  }
  Tween scaling = set.hasScaleCure ? TweenFlightScale(uiObj, set.targetScale, flourishTime) : Tween();

  for (float time = 0; uiObj && time <= flight.duration; time += Time::Delta()) {
    if (!uiObj->ActiveInHierarchy()) scaling.Kill();
    uiObj->SetWorldPosition(flight.At(time));
    co_await NextFrame();
  }
  scaling.Kill();
  if (uiObj) uiObj->SetWorldPosition(toPos);
  onFinish();
}
