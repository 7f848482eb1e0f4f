/*
 * Pairs each enum with an EnumNames array in the same order, so that a name's index equals its
 * enumerator's value.
 */
#pragma once

#include <array>

enum class CellColorType { Red, Yellow, Green, Blue, Orange, Violet };
// Blue is 3 and so the fourth name; reorder both together.
constexpr auto EnumNames(CellColorType) { return std::array{"Red", "Yellow", "Green", "Blue", "Orange", "Violet"}; }

enum class HexagonDirection { Left, Right, LeftBottom, RightBottom, LeftTop, RightTop };
constexpr auto EnumNames(HexagonDirection) {
  return std::array{"Left", "Right", "LeftBottom", "RightBottom", "LeftTop", "RightTop"};
}

// Which pictures the fish of a level wear.
enum class CollectFishIconType { Common, Key };
constexpr auto EnumNames(CollectFishIconType) { return std::array{"Common", "Key"}; }
