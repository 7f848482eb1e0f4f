#pragma once

#include <optional>
#include <string>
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

// How a person plays, unlike the bot: the hand wobbles, some landings go unseen, the next ball is never swapped in and
// no booster is bought. It draws from a stream of its own, so that a seed still gives one play.
class Player {
 public:
  struct Model {
    std::string name;
    float aimError;  // the spread of the hand, in degrees
    float sight;     // the chance that a landing is seen at all
  };
  // The levels are tuned to the typical player; the careless one must still get through them all.
  static const Model kMild, kTypical, kCareless;
  // "mild", "typical" or "careless"; throws PlayFailure for anything else.
  static const Model& Named(const std::string& name);

  Player(const Model& model, std::uint64_t seed) : model(model), luck_(seed) {}

  // Where the hand sends a shot meant at `angle`.
  float Wobble(float angle);
  // Whether the next landing is seen.
  bool Sees() { return luck_.Value() < model.sight; }
  int Pick(int count) { return luck_.Range(0, count); }

  const Model& model;

 private:
  RandomStream luck_;
};

// A simple player. It tries a fan of aims, prefers big matches, drops and goals, swaps when that is better and uses
// full gauges. It acts through real touches, closes what covers the board, and never buys anything.
class Bot {
 public:
  struct Outcome {
    bool won = false;
    int stepsLeft = 0, score = 0, goalScore = 0, stars = 0;
  };

  // Plays as `player` would, when given one.
  explicit Bot(Driver& driver, Player* player = nullptr) : driver_(driver), player_(player) {}

  // Waits until a shot can be aimed. False when the level has been decided instead.
  bool AwaitTurn();
  // One turn, played until the board has come to rest, and checked.
  void Shoot();
  // The same with a given aim, a point in the world.
  void ShootAt(Vec2 point);
  // Shoots to land in that slot; throws if no aim gets there.
  void ShootInto(GridPos slot);
  // The player's shot: seen landings only, aimed at the middle of their widest gap, fired with a wobble.
  void ShootAsPlayer();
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
  // For each slot, the middle of the widest run of angles that lands there, if it is at least `leeway` wide.
  static std::vector<Aim> WidestGaps(float leeway);
  // `sign` -1 looks for the worst.
  static Choice Best(const BoardView& board, const std::vector<Aim>& aims, const ARuntimeCell* ball, float sign = 1);
  static bool IsAtRest();
  void ClearTheWay();
  bool UseFullGauge();
  void Swap();

  Driver& driver_;
  Player* player_;
};
