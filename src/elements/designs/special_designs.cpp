/*
 * Registers the special cells and picks the runtime class of a mirror.
 */
#include "elements/designs/special_designs.h"

REGISTER_KIND(ACellDesign, AirCellDesign);
REGISTER_KIND(ACellDesign, AirConverterCellDesign);
REGISTER_KIND(ACellDesign, BowieCellDesign);
REGISTER_KIND(ACellDesign, CloneBallCellDesign);
REGISTER_KIND(ACellDesign, CloudCellDesign);
REGISTER_KIND(ACellDesign, IronBallCellDesign);
REGISTER_KIND(ACellDesign, SeaweedDesign);
REGISTER_KIND(ACellDesign, SpikedBallCellDesign);
REGISTER_KIND(ACellDesign, LaserCellDesign);
REGISTER_KIND(ACellDesign, TurnplateDesign);
REGISTER_KIND(ACellDesign, ReboundCellDesign);

// The direction is settled here, once, by the choice of class, so changing it later does not
// affect cells already made. The default branch serves UpAndDown; a new direction needs its own
// case or it would become that mirror too.
std::unique_ptr<ARuntimeCell> ReboundCellDesign::DoCreateRuntimeCell() const {
  switch (direction) {
    case ReboundDirection::LeftTop2RightBottom:
      return std::make_unique<RtLeftTop2RightBottomReboundCell>();
    case ReboundDirection::RightTop2LeftBottom:
      return std::make_unique<RtRightTop2LeftBottomReboundCell>();
    default:
      return std::make_unique<RtUpAndDownReboundCell>();
  }
}
