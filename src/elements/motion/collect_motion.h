/*
 * Declares the shared player of collect flights, whose `g`, scale curve and queue are common to
 * the flights, while a CollectPathSet belongs to a single one.
 */
#pragma once

#include <functional>

#include "engine/engine.h"
#include "framework/core/singleton.h"
#include "framework/motion/dip_flight.h"

// Flies collected views to a goal counter.
class UILvCellCollectAniUtil : public SingletonNoNewScript<UILvCellCollectAniUtil> {
 public:
  struct CollectPathSet {
    float targetScale = 1.1f;
    float dropMul = 1;
    bool hasScaleCure = true, hasRotation = true;
    float maxRotation = 66;
  };

  void Bind(Fields& fields) override;
  void PlayCollectAni(Ref<Object> uiObj, Vec2 toPos, Action onFinish,
                      const std::function<void(CollectPathSet&)>& setFun = {});

 private:
  // `set` is taken by value because the coroutine outlives the call that built it.
  Routine DoCollectAni(Ref<Object> uiObj, Vec2 toPos, Action onFinish, CollectPathSet set);
  Tween TweenFlightScale(Ref<Object> uiObj, float targetScale, float duration);

  float g = 100;
  Curve scaleCure;
  FlightQueue queue_;
};
