#pragma once

#include "engine/engine.h"

// Sends up to ten coins or diamonds along curved paths between two world positions. With `isDouble` a second, equal
// flight follows. `parent` and `endCall` may be empty. Each returns the path tween of its last icon.
namespace UIFlyGoldUItil {
inline constexpr int kSortingOrder = 40;

// With `addToArchive` each coin adds its share as it lands; a flight that is cut short adds the rest and saves.
Tween CreateFlyCoins(bool isDouble, Ref<Object> parent, Vec2 startPos, Vec2 toPos, int goldCount, bool addToArchive,
                     const Curve& flyCure, Action endCall, int sortingOrder = kSortingOrder);
// Only shows: the caller adds the diamonds.
Tween CreateFlyDiamonds(bool isDouble, Ref<Object> parent, Vec2 startPos, Vec2 toPos, int goldCount, bool addToArchive,
                        const Curve& flyCure, Action endCall, int sortingOrder = kSortingOrder);
}  // namespace UIFlyGoldUItil
