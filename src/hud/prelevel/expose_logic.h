#pragma once

#include "engine/engine.h"

// Decides which offer the game puts before the player, and when.
namespace ExposeLogic {

// The furthest levels at which the map introduces something.
inline constexpr int mGiftPackGuide1 = 6;
inline constexpr int mGiftPackGuide2 = -50;  // never reached, so its pack is simply always on offer
inline constexpr int mDailyGuide = 8;
inline constexpr int mPackGuide_XinShouLibao = 10, mPackGuide_DaojuLibao = 18, mPackGuide_HaohuaLibao = 29;
inline constexpr int kSecondPackId = 1027;

enum class Offer { OneYuanPack = 0, PiggyBank = 2, Diamonds = 3, Packs = 4 };

struct CheckLayer {
  Offer _index = Offer::Diamonds;
  int _weightCount = 0;
};

// Shows an offer at every second return to the map after a loss.
void LevelFialdExposeShowLogic();
// The same, counted on retries. True when it showed one, as with the next two.
bool LevelFialdExposeTrayAgain();
bool StartCheckAllExpose();
bool LevelFialdExposeShow(const std::vector<CheckLayer>& candidates);
std::vector<CheckLayer> Candidates();

// Whether an introduction is due at the furthest level, so that the map must not open that level by itself.
bool HasOtherExposeBlock();
bool HasOneOffPackVisible(int _peid);
// The coming midnight, whatever the argument.
std::string RMB1TimeAdd(std::string_view _time);

}  // namespace ExposeLogic
