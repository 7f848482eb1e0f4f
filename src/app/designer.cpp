#include "engine/system/desktop.h"
#include "framework/screens/game_init.h"
#include "tools/editor/tool_panel.h"

int main() {
  // Test play takes lives and saves progress, so the designer keeps a save of its own.
  return RunOnDesktop({.title = "Pearlfall Designer",
                       .dataFolder = "pearlfall",
                       .icon = "app/icon",
                       .windowSize = {1600, 1000},
                       .environment = {.prefsName = "designer.json", .isEditor = true},
                       .start = [] { GameInit::Init(CEToolPanel::kScene); }});
}
