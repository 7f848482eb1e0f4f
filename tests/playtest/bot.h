#pragma once

#include <optional>
#include <vector>

#include "board/grid/hex.h"
#include "playtest/driver.h"

class ARuntimeCell;
class BoardView;

// Starts the game afresh in a level, as the newest one unless the save is further on, and keeps the storage.
void OpenLevel(Driver& driver, int lv, bool isSpecial = false);
// The same for a level file, which takes the place of a level that has no tutorial and no side goal.
void OpenLevelFile(Driver& driver, const std::string& file);

// Throws PlayFailure unless the board is at rest and whole: no blast or drop runs, every element knows its slot, and
// every element and its view belong to each other alone.
void CheckBoard();

// A simple player. It tries a fan of aims, prefers big matches, drops and goals, swaps when that is better and uses
// full gauges. It acts through real touches, closes what covers the board, and never buys anything.
class Bot {
 public:
  struct Outcome {
    bool won = false;
    int stepsLeft = 0, score = 0, goalScore = 0, stars = 0;
  };

  explicit Bot(Driver& driver) : driver_(driver) {}

  // Waits until a shot can be aimed. False when the level has been decided instead.
  bool AwaitTurn();
  // One turn, played until the board has come to rest, and checked.
  void Shoot();
  // The same with a given aim, a point in the world.
  void ShootAt(Vec2 point);
  // Shoots to land in that slot; throws if no aim gets there.
  void ShootInto(GridPos slot);
  // Plays until the level is won or the steps have run out. True for a win.
  bool Play();
  // Plays as badly as it can, until the level is decided. True for a win all the same.
  bool PlayToLose();
  // After Play: turns down the revive, and waits for the result screen.
  Outcome AwaitResult();

 private:
  struct Aim {
    Vec2 point;
    GridPos landing;
    std::vector<Vec2> path;
  };
  struct Choice {
    Vec2 point;
    float worth;
  };

  // None where the aim line would not show the landing.
  static std::optional<Aim> AimAt(float angle);
  // The most direct aim for each slot that is still reached when the aim slips by `leeway` degrees.
  static std::vector<Aim> Fan(float leeway);
  // `sign` -1 looks for the worst.
  static Choice Best(const BoardView& board, const std::vector<Aim>& aims, const ARuntimeCell* ball, float sign = 1);
  static bool IsAtRest();
  void ClearTheWay();
  bool UseFullGauge();
  void Swap();

  Driver& driver_;
};
