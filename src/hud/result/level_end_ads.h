#pragma once

enum class LevelEnd { Win, Fail, Quit };

// Counts a level's end and tries an interstitial at every second one, or at every one on Huawei.
void ShowLevelEndInterstitial(LevelEnd end);
// A rewarded video on the win screen stands in for that interstitial.
void RestartLevelEndCount();
