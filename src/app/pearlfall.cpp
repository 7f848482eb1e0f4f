/*
 * Hands RunOnDesktop the game's title, data folder and icon, and a callback that initialises at
 * kEnterScene.
 */
#include "engine/system/desktop.h"
#include "framework/screens/game_init.h"
#include "framework/screens/scene_loader.h"

int main() {
  return RunOnDesktop({.title = "Pearlfall", .dataFolder = "pearlfall", .icon = "app/icon", .start = [] {
                         GameInit::Init(SceneLoader::kEnterScene);
                       }});
}
