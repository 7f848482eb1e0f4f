/*
 * Sets a target of 60 frames before the first scene loads.
 */
#include "framework/screens/game_init.h"

#include "engine/engine.h"

void GameInit::Init(std::string firstScene) {
  constexpr int kFrameRate = 60;
  Application::SetTargetFrameRate(kFrameRate);
  Scenes::Load(std::move(firstScene));
}
