#pragma once

#include <functional>

#include "engine/engine.h"
#include "framework/core/singleton.h"

// A parabola that first dips away from its target and then accelerates onto it.
class DipFlight {
 public:
  DipFlight(Vec2 from, Vec2 to, float g, float dip);
  Vec2 At(float time) const;

  float dipTime, duration;

 private:
  Vec2 from_, acceleration_;
};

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
  Routine DoCollectAni(Ref<Object> uiObj, Vec2 toPos, Action onFinish, CollectPathSet set);
  int TakePlaceInQueue();
  Tween TweenFlightScale(Ref<Object> uiObj, float targetScale, float duration);

  float g = 100;
  Curve scaleCure;
  double _nextTime = 0;
};
