#pragma once

#include "engine/engine.h"

class ALvToolDesign;
class UILvGridContent;
class UILvToolBtt;

// A booster for the length of one battle. Its button owns it.
class ARuntimeLvTool : public Tracked {
 public:
  // True when the booster was applied and must be paid for; false when nothing happened.
  virtual bool Execute() = 0;

  const ALvToolDesign* design = nullptr;
  Ref<UILvGridContent> gridContent;
  Ref<UILvToolBtt> uiBtt;
};

// Gives the shooter a third ball for the rest of the battle.
class RtTowReadyCellTool : public ARuntimeLvTool {
 public:
  bool Execute() override;
};

// The rainbow ball, the cannon and the big bomb each take the place of the ball that is about to be shot.

class RtAllColorTool : public ARuntimeLvTool {
 public:
  bool Execute() override;
};

class RtFourthTool : public ARuntimeLvTool {
 public:
  bool Execute() override;
};

class RtNineBombTool : public ARuntimeLvTool {
 public:
  bool Execute() override;
};
