#pragma once

#include <deque>

#include "board/grid/hex.h"

class ARuntimeCell;
class LvDesign;
class RtEscapeFishCell;

// Runs a chase: each touch sends the fish up to its next waypoint, and from the last one to the goal counter.
class LvEscapeFishManager : public Tracked {
 public:
  void CreateInit(const LvDesign& lv);
  // Does nothing while a push is under way.
  void PushOnce();
  int state() const { return mPushState; }
  // Whether the fish is on its way to take this ball's place; nothing may drop it meanwhile.
  bool IsDestination(const ARuntimeCell& cell) const { return &cell == destination_; }

 private:
  static constexpr int kIdle = -1, kHalves = 2;

  ARuntimeCell* NextWaypoint();
  void ScrollAhead(int row);
  void Arrive(GridPos pos);
  Routine WatchPush();

  std::deque<GridPos> mEscapeList;  // nearest first
  RtEscapeFishCell* mMainFish = nullptr;
  ARuntimeCell* destination_ = nullptr;
  int mPushState = kIdle;  // how many halves of the push have ended
};
