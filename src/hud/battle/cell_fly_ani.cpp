/*
 * Runs each flight as a routine that carries the object to its target and then calls `onFinish`.
 * Both players let the caller adjust a fresh set of defaults, move the object to another parent
 * and take a place in their own queue before the routine starts.
 */
#include "hud/battle/cell_fly_ani.h"

#include "board/grid_content.h"
#include "framework/utility/tool_graph.h"

namespace {

constexpr float kTurnSpeed = 360;

// Settings and callbacks come by value because the routine outlives the call that starts it.
template <class PathSet>
Routine DoFlyAni(Ref<Object> object, Vec2 to, PathSet set, int place, Action onStep, Action onFinish) {
  // Tweens still running on the object would compete with the flight.
  KillTweens(object);
  const DipFlight flight(object->WorldPosition(), to, set.g, set.dropMul, place);
  if (set.hasRotation) flight.Wobble(object, set.maxRotation);
  co_await flight.Carry(object, onStep);
  onFinish();
}

}  // namespace

void CommonCellFlyAniUtil::PlayFlyAni(Ref<Object> uiObj, Vec2 toPos, Action onFinish,
                                      const std::function<void(FlyPathSet&)>& setFun) {
  FlyPathSet set;
  if (setFun) setFun(set);
  if (set.changeParent) uiObj->SetParent(Battle().collectFlyRoot);
  StartRoutine(DoFlyAni(uiObj, toPos, set, queue_.Join(), {}, std::move(onFinish)));
}

void LightPointFlyAniUtil::PlayFlyAni(Ref<Object> uiObj, Vec2 toPos, Action onFinish,
                                      const std::function<void(FlyPathSet&)>& setFun) {
  FlyPathSet set;
  if (setFun) setFun(set);
  if (const auto battle = UILvGridContent::Instance()) uiObj->SetParent(battle->effectRoot);
  StartRoutine(
      DoFlyAni(uiObj, toPos, set, queue_.Join(), {uiObj, [=] { LookAt(*uiObj, toPos); }}, std::move(onFinish)));
}

void LightPointFlyAniUtil::LookAt(Object& spark, Vec2 target) {
  // The remainder picks the shorter way round: a difference of 350 degrees becomes -10.
  const float turn = std::remainder(ToolGraph::GetAngleByDir2D(spark.WorldPosition(), target) - spark.rotation, 360.f);
  // A difference within one step is left alone, so the spark does not swing back and forth across
  // its heading.
  if (const float step = kTurnSpeed * Time::Delta(); std::abs(turn) > step) spark.rotation += std::copysign(step, turn);
}
