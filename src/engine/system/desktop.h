#pragma once

#include <functional>
#include <string>

#include "engine/system/application.h"

struct DesktopOptions {
  std::string title;
  std::string dataFolder;  // below the user's data directory
  std::string icon;        // a sprite that is alone on its sheet
  Vec2Int windowSize{750, 1400};
  // Its storage, sound, clock, language and seed are filled in with the machine's.
  Environment environment;
  // Called once the engine runs, to ask for the first scene.
  std::function<void()> start;
};

// How small the window may be made: the smallest that a text may shrink to still takes this many pixels.
inline constexpr float kLeastTextPixels = 8;
Vec2Int LeastWindowSize(Vec2 view);

// Plays in a window until that is closed or the game quits. Returns the process's exit code.
int RunOnDesktop(DesktopOptions options);
