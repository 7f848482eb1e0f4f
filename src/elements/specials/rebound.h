#pragma once

#include <array>
#include <optional>
#include <vector>

#include "board/grid/rebound_help.h"
#include "elements/protocol/runtime_cell.h"

enum class ReboundDirection { UpAndDown, LeftTop2RightBottom, RightTop2LeftBottom };
constexpr auto EnumNames(ReboundDirection) {
  return std::array{"UpAndDown", "LeftTop2RightBottom", "RightTop2LeftBottom"};
}

// A mirror that shots bounce off. Mirrors that touch lose the edges between them and act as one wall.
// Points are in the grid root's space.
class RtReboundCell : public ARuntimeCell {
 public:
  struct Bounce {
    Vec2 hitPoint;      // on the edge
    Vec2 showHitPoint;  // where the ball's centre turns
    Vec2 newDirection;
  };

  bool CanShowAimTip() const override { return false; }
  bool CanHitBoom() const override { return false; }
  bool CanReboundAimLine() const override { return true; }

  // The bounce of a segment off the nearest open edge, if it meets one.
  virtual std::optional<Bounce> IsCross(Vec2 fromPos, Vec2 toPos) { return CalCross(fromPos, toPos); }
  void PlayHitAni(Vec2 hitPoint);

 protected:
  virtual void RefreshEdges() = 0;
  void TakeEdgesOf(ReboundDirection kind);

 private:
  std::optional<Bounce> CalCross(Vec2 fromPos, Vec2 toPos);
  // Leaves out the edges that face the way the line travels: it can only meet those from inside.
  void CheckValidEdges(Vec2 travel);
  static bool IsNeighbor(GridPos slot);
  int GetNeighborValue() const;

  std::vector<ReflexDirection> reflexDirList;
};

class RtUpAndDownReboundCell : public RtReboundCell {
  void RefreshEdges() override { TakeEdgesOf(ReboundDirection::UpAndDown); }
};
class RtLeftTop2RightBottomReboundCell : public RtReboundCell {
  void RefreshEdges() override { TakeEdgesOf(ReboundDirection::LeftTop2RightBottom); }
};
class RtRightTop2LeftBottomReboundCell : public RtReboundCell {
  void RefreshEdges() override { TakeEdgesOf(ReboundDirection::RightTop2LeftBottom); }
};

class UILvReboundNodeUI : public UILvCommonCustomNodeUI {
 public:
  void Bind(Fields& fields) override;
  // Gives way on the side that was hit. The point is in world space.
  void PlayHitAni(Vec2 hitPoint);

 private:
  void OnInit() override;

  Ref<Skeleton> skAni;
  ReboundDirection _direction = ReboundDirection::UpAndDown;
};
