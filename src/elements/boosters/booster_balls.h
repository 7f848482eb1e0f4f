#pragma once

#include "elements/magicballs/band_balls.h"
#include "elements/protocol/primit_cell.h"

// The rainbow ball: it pops itself and every group that it touches, however small.
class RtAllColorPrimitCell : public ARtCanAsPrimitCell {
 public:
  bool CanKeepCombo() const override { return true; }
  bool CanLinkAs(CellColorType) const override { return true; }
  void OnFlyToHitPoint(GridPos, const ShootAimLinePathData&) override;
};

// The cannon: it blasts a lane along the last leg of its flight.
class RtGrandCannonCell : public ARuntimeCell {
 public:
  bool CanKeepCombo() const override { return true; }
  void CalHitShowArea(GridPos hitPos, std::vector<GridPos>& posList, const std::vector<Vec2>& pathList) const override;
  void OnFlyToHitPoint(GridPos, const ShootAimLinePathData& linePathData) override;
  void PlayBoomSound() override {}

 private:
  // The first and last row that the lane may reach.
  static std::pair<int, int> GetValidRange(int y, int rowCount);
  // The cells in the lane, from the lowest row up. The line is in the grid root's space.
  static std::vector<GridPos> CalShowPos(GridPos hitPos, Vec2 fromPos, Vec2 toPos);
  void DoBombBoomAll(const ShootAimLinePathData& linePathData);
  Routine DoBoomAll(std::vector<GridPos> targets);
};

// The big bomb.
class RtNineBombCell : public ARt11RowBoomMagicBall {
 public:
  void PlayBoomSound() override;

 private:
  void PlayScreenEffect(Vec2 position) override;
};
