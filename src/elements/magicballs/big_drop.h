#pragma once

#include "data/drop_settings.h"
#include "engine/engine.h"
#include "framework/core/singleton.h"

// The tuning of the all-colour ball: its flight, and the way in which the cells that it shakes loose fall.
class Rt11RowSpeicalBoomUtil : public SingletonNoNewScript<Rt11RowSpeicalBoomUtil> {
 public:
  Rt11RowSpeicalBoomUtil();
  void Bind(Fields& fields) override;

  // Tosses a cell's view up and lets it fall, while it grows from nothing.
  void DropAni(Ref<Object> target, Action onFinish);

  // The first leg of the ball's flight: its growth, its progress, and how much faster than a shot it is.
  Curve mb4FlyCure, speedCure;
  float path1SpeedMul = 2;

 private:
  float minEndScale = 1, maxEndScale = 1.1f;
  Curve scaleCure;
  UINodeCommonDropSetting dropSetting;
};
