#pragma once

#include "engine/engine.h"

// The ranges from which a thrown ball draws its start; units and degrees a second.
struct DropStartRanges {
  void Bind(Fields& fields);

  float startMinYSpeed, startMaxYSpeed;
  float startMinXSpeed, startMaxXSpeed;
  float minRotaionSpeed = -200, maxRotationSpeed = 200;
};

// Cells that fall off the grid.
struct UINodeCommonDropSetting : DropStartRanges {
  UINodeCommonDropSetting() : DropStartRanges{200, 350, -100, 100} {}
  void Bind(Fields& fields);

  float minG = 1500, maxG = 1500;
};

// The balls thrown out for the steps left at a win.
struct UINodeLeftStepDropSetting : DropStartRanges {
  UINodeLeftStepDropSetting() : DropStartRanges{1400, 2400, -300, 300} {}
  void Bind(Fields& fields);

  float g = 3000;
};
