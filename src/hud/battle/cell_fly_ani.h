#pragma once

#include <functional>

#include "framework/core/singleton.h"
#include "framework/motion/dip_flight.h"

// Flies cells and icons from the board to a point of the interface. `setFun` may change the usual settings.
class CommonCellFlyAniUtil : public SingletonScript<CommonCellFlyAniUtil> {
 public:
  struct FlyPathSet {
    float targetScale = 1.1f, dropMul = 1;
    bool hasRotation = true;
    float maxRotation = 66, g = 4000;
    bool changeParent = true;  // to the battle's layer for things in flight
  };

  void PlayFlyAni(Ref<Object> uiObj, Vec2 toPos, Action onFinish, const std::function<void(FlyPathSet&)>& setFun = {});

 private:
  FlightQueue queue_;
};

// The same for sparks, which turn to where they are heading.
class LightPointFlyAniUtil : public SingletonScript<LightPointFlyAniUtil> {
 public:
  struct FlyPathSet {
    float targetScale = 1.1f, dropMul = 1;
    bool hasRotation = false;
    float maxRotation = 66, g = 3000;
  };

  void PlayFlyAni(Ref<Object> uiObj, Vec2 toPos, Action onFinish, const std::function<void(FlyPathSet&)>& setFun = {});

 private:
  static void LookAt(Object& spark, Vec2 target);

  FlightQueue queue_;
};
