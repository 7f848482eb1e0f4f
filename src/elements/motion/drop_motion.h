#pragma once

#include "data/drop_settings.h"
#include "engine/engine.h"

class ARuntimeCell;

namespace UINodeCommonDropUtil {

// Lets a view fall on an arc until it is below the shooter. `onBegin` is told how long that will take.
Routine DoDrop(Ref<Object> targetNode, Action onFinish, UINodeCommonDropSetting setting = {},
               Callback<float> onBegin = {});

}  // namespace UINodeCommonDropUtil

namespace UINodeLeftStepDropUtil {

// Throws a left-over ball high out of the shooter.
Routine DoDrop(ARuntimeCell* rtCell, Callback<ARuntimeCell&> onFinish, UINodeLeftStepDropSetting setting = {});

}  // namespace UINodeLeftStepDropUtil
