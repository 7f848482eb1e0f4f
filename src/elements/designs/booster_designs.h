/*
 * Ties ids to the runtime classes of the boosters and of the balls that three of them load. A tool
 * design makes the booster and a cell design makes its ball. The two are not linked here: the
 * booster finds its ball's design by type when it is executed.
 */
#pragma once

#include "elements/boosters/booster_balls.h"
#include "elements/boosters/boosters.h"
#include "elements/designs/design_kit.h"

// A ball that only a booster makes.
template <class Ball>
struct BoosterBallDesign : CellDesignOf<Ball, ABaseToolCellDesign> {
  // Only a battle template is named, so GetEditorNodeUI has none to give.
  explicit BoosterBallDesign(std::string id)
      : CellDesignOf<Ball, ABaseToolCellDesign>(std::move(id), {.battle = "uiNode"}) {}
  bool ShowInEditor() const override { return false; }
};

struct AllColorPrimitCellDesign : BoosterBallDesign<RtAllColorPrimitCell> {
  AllColorPrimitCellDesign() : BoosterBallDesign("allColorPrimit") {}
};
struct FourthToolCellDesign : BoosterBallDesign<RtGrandCannonCell> {
  FourthToolCellDesign() : BoosterBallDesign("fourthTool") {}
};
struct NineRowBombCellDesign : BoosterBallDesign<RtNineBombCell> {
  NineRowBombCellDesign() : BoosterBallDesign("nineBomb") {}
};

template <class Tool>
class ToolDesignOf : public ALvToolDesign {
 protected:
  explicit ToolDesignOf(std::string id) { name = std::move(id); }
  // CreateRuntimeTool in the base calls this and then points the tool back at its design.
  std::unique_ptr<ARuntimeLvTool> DoCreateRuntimeTool() const override { return std::make_unique<Tool>(); }
};

struct TowReadyCellToolDesign : ToolDesignOf<RtTowReadyCellTool> {
  TowReadyCellToolDesign() : ToolDesignOf("towReady") {}
};
struct AllColorToolDesign : ToolDesignOf<RtAllColorTool> {
  AllColorToolDesign() : ToolDesignOf("allColor") {}
};
struct FourthToolDesign : ToolDesignOf<RtFourthTool> {
  FourthToolDesign() : ToolDesignOf("fourthTool") {}
};
struct NineBombToolDesign : ToolDesignOf<RtNineBombTool> {
  NineBombToolDesign() : ToolDesignOf("nineBomb") {}
};
