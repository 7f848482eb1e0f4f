#pragma once

#include <functional>

#include "engine/engine.h"
#include "framework/core/singleton.h"

// Flies collected views to a goal counter: a dip away from it, then a rush towards it.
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
  // TODO: the flight.
  float g = 100;
  Curve scaleCure;
  double _nextTime = 0;
};
