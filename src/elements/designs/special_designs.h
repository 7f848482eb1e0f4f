/*
 * Describes the special cells that a level can hold. Most are an id, a template key where the cell
 * has one, and the runtime class that CellDesignOf creates. The laser and the turnplate read one
 * more setting from their entry. The mirror goes without CellDesignOf, since its setting decides
 * which class to create.
 */
#pragma once

#include "elements/designs/design_kit.h"
#include "elements/specials/air.h"
#include "elements/specials/laser.h"
#include "elements/specials/obstacles.h"
#include "elements/specials/rebound.h"
#include "elements/specials/turnplate.h"

struct AirCellDesign : CellDesignOf<RtAirCell> {
  AirCellDesign() : CellDesignOf("air") {}
};

struct AirConverterCellDesign : CellDesignOf<RtAirConverterCell> {
  AirConverterCellDesign() : CellDesignOf("airConverter", {.battle = "nodeUI"}) {}
};

struct BowieCellDesign : CellDesignOf<RtBowieBallCell> {
  BowieCellDesign() : CellDesignOf("BowieCell") {}
};

struct CloneBallCellDesign : CellDesignOf<RtCloneBallCell> {
  CloneBallCellDesign() : CellDesignOf("cloneBall") {}
};

struct CloudCellDesign : CellDesignOf<RtCloudCell> {
  CloudCellDesign() : CellDesignOf("cloud") {}
};

struct IronBallCellDesign : CellDesignOf<RtIronBallCell> {
  IronBallCellDesign() : CellDesignOf("ironBall") {}
};

struct SeaweedDesign : CellDesignOf<SeaweedCell> {
  SeaweedDesign() : CellDesignOf("seaweed") {}
};

struct SpikedBallCellDesign : CellDesignOf<RtSpikedBallCell> {
  SpikedBallCellDesign() : CellDesignOf("spikedBall", {.battle = "nodeUIPre"}) {}
};

struct LaserCellDesign : CellDesignOf<RtLaserCell> {
  LaserCellDesign() : CellDesignOf("laser", {.battle = "uiNode", .editor = "ceUINode"}) {}
  void Bind(Fields& fields) override {
    // The base call reads the common fields and the templates; without it the laser would have
    // neither.
    CellDesignOf::Bind(fields);
    fields("direction", direction);
  }

  HexagonDirection direction = HexagonDirection::Left;
};

struct TurnplateDesign : CellDesignOf<RtTurnplateCell> {
  TurnplateDesign() : CellDesignOf("turnplate", {.battle = "uiNode", .editor = "ceUINode"}) {}
  void Bind(Fields& fields) override {
    CellDesignOf::Bind(fields);
    fields("mLevel", mLevel);
  }

  // Holds until Bind reads the entry's own value.
  int mLevel = 1;  // slots a turn, 1 to 3
};

// Derives from TemplatedDesign directly and writes its own factory, because one design stands for
// three runtime classes.
struct ReboundCellDesign : TemplatedDesign<ASimpleIconCellDesign> {
  ReboundCellDesign() : TemplatedDesign("rebound", {.battle = "nodeUI"}) {}
  void Bind(Fields& fields) override {
    TemplatedDesign::Bind(fields);
    fields("direction", direction);
    // Checked after the field is read. The cast turns a negative value into a huge one, so this
    // one comparison rejects both -1 and 3. Without it a bad value would quietly become an
    // up-and-down mirror.
    if (static_cast<unsigned>(direction) > static_cast<unsigned>(ReboundDirection::RightTop2LeftBottom)) {
      throw DataError("a mirror's direction is 0, 1 or 2");
    }
  }

  ReboundDirection direction = ReboundDirection::UpAndDown;

 protected:
  std::unique_ptr<ARuntimeCell> DoCreateRuntimeCell() const override;
};
