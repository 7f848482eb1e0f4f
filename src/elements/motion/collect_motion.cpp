/*
 * Flies a view to a point and calls back when the flight is over. PlayCollectAni lets the caller
 * adjust the default settings, then DoCollectAni starts the wobble and the scaling beside the
 * flight and waits for the flight alone.
 */
#include "elements/motion/collect_motion.h"

#include "board/grid_content.h"

REGISTER_COMPONENT(UILvCellCollectAniUtil);

namespace {

constexpr float kPeakScale = 1.6f;
constexpr float kScaleBlendShare = 0.3f;
constexpr float kQueueSpacing = 0.1f;

}  // namespace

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

Tween UILvCellCollectAniUtil::TweenFlightScale(Ref<Object> uiObj, float targetScale, float duration) {
  const auto rescale = [uiObj, targetScale, curve = scaleCure, start = uiObj->scale](float progress) {
    // The start scale blends into 1 over the first 30 % of the flight, while the curve mixes the
    // plain scale with the peak. Halfway to 1.1, plain is 1.05, and a curve value of 0.5 gives
    // 1.325.
    const float plain = Lerp(1.f, targetScale, progress);
    uiObj->scale =
        Lerp(start, Vec2(1), progress / kScaleBlendShare) * LerpUnclamped(plain, kPeakScale, curve.Evaluate(progress));
  };
  return TweenValue(uiObj, 0, 1, duration, rescale);
}

Routine UILvCellCollectAniUtil::DoCollectAni(Ref<Object> uiObj, Vec2 toPos, Action onFinish, CollectPathSet set) {
  KillTweens(uiObj);
  uiObj->SetParent(Battle().collectFlyRoot);
  const DipFlight flight(uiObj->WorldPosition(), toPos, g, set.dropMul, queue_.Join(kQueueSpacing));
  if (set.hasRotation) flight.Wobble(uiObj, set.maxRotation);
  Tween scaling = set.hasScaleCure ? TweenFlightScale(uiObj, set.targetScale, flight.WobbleTime()) : Tween();
  Routine carrying = flight.Carry(uiObj);
  co_await carrying;
  // Ends the scaling before onFinish gets its turn with the view.
  scaling.Kill();
  onFinish();
}
