#pragma once

#include "framework/popups/float_canvas.h"

// Asks whether to leave the game.
class QuitGameCanvas : public ABaseSingletonFloatCanvas<QuitGameCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/QuitGameCanvas"};

  // Starts the channel's own exit flow where it has one, and shows this dialog elsewhere.
  static void Ask();

  void Bind(Fields& fields) override;
  void QuitGame();
};
