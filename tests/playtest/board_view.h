#pragma once

#include <optional>
#include <vector>

#include "board/grid/hex.h"

class ARuntimeCell;

// The board as a player sees it between two shots, and what such a player would expect of a shot. It changes nothing
// in the game and draws no random number, so that thinking leaves a seed's play as it is.
class BoardView {
 public:
  BoardView();

  // Roughly in bubbles cleared. `path` is the aim line.
  float Worth(const ARuntimeCell& ball, GridPos landing, const std::vector<Vec2>& path) const;

 private:
  struct Place {
    bool filled = false, anchored = false, shielded = false, escapeFish = false, spiked = false;
    std::optional<CellColorType> matchesAs;
    bool spreadsMatch = true;
    float worth = 0;       // of being rid of it
    float touchWorth = 0;  // of landing beside it
    float thawWorth = 0;   // of a match beside it
  };

  static Place Look(const ARuntimeCell& cell);
  const Place& At(GridPos pos) const;
  std::vector<GridPos> MatchFrom(GridPos landing, CellColorType color) const;
  // The worth of clearing those places and of all that then falls.
  float WorthOfClearing(const std::vector<GridPos>& cleared) const;
  float WorthOfMatch(const std::vector<GridPos>& match) const;
  // From 1 on a goal to nearly 0 far from all.
  float NearnessToGoal(GridPos pos) const;

  std::vector<Place> places_;
  std::vector<GridPos> goals_;
};
