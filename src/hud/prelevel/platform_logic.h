#pragma once

#include "engine/engine.h"

struct LvEntity;

namespace PlatformLogic {
// These open the panel of the normal level that GameRunTimeData names. `_closeEvent` is told whether the player closed
// it rather than pressed Play.
void LevelStartPanelShow(Callback<bool> _closeEvent = {});
void LevelStartPanelShowOnHide(Action onHide);

// At the start of a level that has been failed before, may offer a booster.
void LevelFailSeveralTimesShow(const LvEntity& _lventity, int _current);
}  // namespace PlatformLogic
