#pragma once

#include <optional>

#include "board/grid/hex.h"

// The segments that outline a mirror: two horizontal chords, four diagonals, and the six sides of the cell's hexagon.
enum class ReflexDirection {
  Top,
  Bottom,
  RightBottom,
  LeftBottom,
  LeftTop,
  RightTop,
  HexRight,
  HexLeft,
  HexRightBottom,
  HexLeftBottom,
  HexRightTop,
  HexLeftTop,
};

// All points are in the grid root's space.
namespace ReboundHelp {

Vec2 GetNormalLineByDirection(ReflexDirection direction);
Vec2 GetReflexDirection(Vec2 normal, Vec2 oldDirection);
// Where two segments cross. Touching counts; parallel segments never cross.
std::optional<Vec2> GetTowLineCrossPoint(Vec2 fromPos1, Vec2 toPos1, Vec2 fromPos2, Vec2 toPos2);
// Where a segment crosses one segment of the cell at `pos`.
std::optional<Vec2> IsCrossLine(GridPos pos, Vec2 fromPos, Vec2 toPos, ReflexDirection direction);
// Where a ball's centre rests when it touches that segment at `point`.
Vec2 GetOffSetPointByDirection(GridPos pos, Vec2 point, ReflexDirection direction);

// IsCrossLine for each segment by name.
template <ReflexDirection kDirection>
std::optional<Vec2> IsCrossFixedLine(GridPos pos, Vec2 fromPos, Vec2 toPos) {
  return IsCrossLine(pos, fromPos, toPos, kDirection);
}
inline constexpr auto IsCrossTopLine = IsCrossFixedLine<ReflexDirection::Top>;
inline constexpr auto IsCrossBottomLine = IsCrossFixedLine<ReflexDirection::Bottom>;
inline constexpr auto IsCrossRightBottomLine = IsCrossFixedLine<ReflexDirection::RightBottom>;
inline constexpr auto IsCrossLeftBottomLine = IsCrossFixedLine<ReflexDirection::LeftBottom>;
inline constexpr auto IsCrossLeftTopLine = IsCrossFixedLine<ReflexDirection::LeftTop>;
inline constexpr auto IsCrossRightTopLine = IsCrossFixedLine<ReflexDirection::RightTop>;
inline constexpr auto IsCrossHexRightLine = IsCrossFixedLine<ReflexDirection::HexRight>;
inline constexpr auto IsCrossHexLeftLine = IsCrossFixedLine<ReflexDirection::HexLeft>;
inline constexpr auto IsCrossHexRightBottomLine = IsCrossFixedLine<ReflexDirection::HexRightBottom>;
inline constexpr auto IsCrossHexLeftBottomLine = IsCrossFixedLine<ReflexDirection::HexLeftBottom>;
inline constexpr auto IsCrossHexRightTopLine = IsCrossFixedLine<ReflexDirection::HexRightTop>;
inline constexpr auto IsCrossHexLeftTopLine = IsCrossFixedLine<ReflexDirection::HexLeftTop>;

}  // namespace ReboundHelp

namespace LineAndPointUtil {

float DistanceToLine(Vec2 linePos1, Vec2 linePos2, Vec2 point);
float DistanceToSegment(Vec2 linePos1, Vec2 linePos2, Vec2 point);

}  // namespace LineAndPointUtil
