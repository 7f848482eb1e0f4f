#pragma once

#include <string>
#include <vector>

#include "board/grid_content.h"
#include "data/lv_design.h"
#include "elements/protocol/overlay_cell.h"
#include "elements/protocol/runtime_cell.h"
#include "support/game_test.h"

// A small level, drawn one letter a cell; spaces only indent the odd rows.
//   R Y G B bubbles   . empty   a air   V air converter   b bomb ball
//   c clone   ~ cloud   i iron   s seaweed   x spikes
struct Sketch {
  struct Extra {
    int layer;  // 1 replaces what the picture has there
    GridPos pos;
    std::string id;
    int hp = 1;
  };

  std::vector<std::string> rows;
  std::vector<Extra> extras;
  std::string balls;  // the colours that the shooter starts with
  bool chase = false;
  std::vector<MagicBallSettingDomain> gauges;
};

// Plays a sketch in the real battle scene, in a level that never ends.
class BoardTest : public GameTest {
 protected:
  void Begin(const Sketch& sketch);
  // Starts the battle without waiting for its start sequence.
  void Open(const Sketch& sketch);
  // Puts a magic or booster ball into the shooter.
  void Load(const std::string& id);
  // A world point to aim at so that the ball settles in that slot, by the straightest way that there is.
  Vec2 AimFor(GridPos slot) const;
  void Launch(Vec2 aim);
  void AwaitShotEnd();
  void Shoot(GridPos slot);

  // The base layer in a sketch's letters, without the spaces and the empty slots at a row's end; '?' is any other kind.
  std::vector<std::string> Picture() const;
  // The overlays of a layer, as "id x,y".
  std::vector<std::string> Overlays(int layer) const;
  // Once all has come to rest, every element is free and drawn in its slot, and no other view is left.
  void ExpectBoardInOrder();

  std::vector<ShootAimLinePathData> flights;  // of the last shot
  std::vector<GridPos> blasted;               // by the last shot, before its drop pass

 private:
  bool blasting_ = false;
};

std::vector<std::string> Stripped(std::vector<std::string> rows);

namespace glm {
void PrintTo(const GridPos& pos, std::ostream* out);
}
