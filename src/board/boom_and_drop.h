#pragma once

#include "board/grid/hex.h"

class ARuntimeCell;

// Runs the board's blasts as counted processes: a shot does not end while one runs.
class UILvCellBoomHandler : public Component {
 public:
  int boomProcessCount() const { return _boomProcessCount; }
  void StartBoomProcess(Routine process);
  // Bombs one slot from the top layer down; an overlay may shield what lies under it. `fromBomb` may be null.
  void DoBoomAtPos(GridPos pos, ARuntimeCell* fromBomb);

 private:
  int _boomProcessCount = 0;
};

// Decides what is no longer held, and drops it.
class UILvDropHandler : public Component {
 public:
  int droppingCount() const { return _droppingCount; }
  int dropVersion() const { return _currentDropVersion; }
  void StartDropProcess(Routine process);

  // Drops whatever hangs neither from the top row nor from an anchor.
  void Drop(Action onFinish = {});
  void DropAll(Action onFinish = {});
  void ForceDropAtRow(int y);
  Routine WaitFinishDrop(Action onFinish);

  // For the rest of this shot, cells fall the all-colour ball's way.
  void FlagAsBigDrop();
  bool IsBigDrop() const;

 private:
  // A carrier may save a cell that has come loose. It goes down with the whole board, and a forced row spares nothing.
  enum class Fall { Loose, WholeBoard, ForcedRow };

  void MarkHeld(GridPos start) const;
  static void DropAt(ARuntimeCell& cell, Fall fall);

  int _currentDropVersion = 1;
  int _droppingCount = 0;
  int _lastBigDropShootCount = 0;  // so what falls before the first shot falls the grand way
};
