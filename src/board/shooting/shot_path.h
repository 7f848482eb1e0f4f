#pragma once

#include <vector>

#include "board/grid/hex.h"

class ARuntimeCell;

enum class AimStatus { Hit, NoHit, OverTop, UnderBottom };

// The way of one launched ball.
struct ShootAimLinePathData {
  bool isCross() const { return status == AimStatus::Hit; }
  bool hasHitPos() const { return status == AimStatus::Hit || status == AimStatus::OverTop; }

  std::vector<Vec2> path;            // in world space until the launch, then in the grid root's
  std::vector<GridPos> reboundPath;  // the cell behind each point; empty unless a mirror is among them
  GridPos crossPos = kNoPos;         // the cell touched
  Vec2 hitPoint{0};
  GridPos hitPos = kNoPos;  // the slot to settle in
  AimStatus status = AimStatus::NoHit;
  std::vector<ARuntimeCell*> mPassthroughList;
};
