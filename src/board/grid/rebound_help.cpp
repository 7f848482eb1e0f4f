/*
 * Works out where a path crosses the outline segments of a cell, which way it bounces and where
 * the ball's centre comes to rest. A direction picks a row of the outline table; IsCrossLine
 * scales that row to the cell and hands it to the general segment test, while the row's normal
 * serves the offset. The distance helpers at the end do not use the table.
 */
#include "board/grid/rebound_help.h"

#include "board/grid_content.h"

namespace {

// Aims can be all but vertical, with far ends millions of units away, so the arithmetic is in double.
using Point = glm::dvec2;

double CrossOf(Point a, Point b) { return a.x * b.y - a.y * b.x; }

// The ends are in half cell widths across and in cell radii up.
struct Outline {
  Vec2 from, to, normal;
};

constexpr float kCos30 = 0.8660254f;
constexpr Vec2 kTop{0, 1}, kBottom{0, -1};
constexpr Vec2 kUpperLeft{-1, 0.5f}, kUpperRight{1, 0.5f}, kLowerLeft{-1, -0.5f}, kLowerRight{1, -0.5f};

// In the order of ReflexDirection.
constexpr Outline kOutlines[] = {{kUpperLeft, kUpperRight, {0, 1}},       {kLowerLeft, kLowerRight, {0, -1}},
                                 {kBottom, kUpperRight, {kCos30, -0.5f}}, {kUpperLeft, kBottom, {-kCos30, -0.5f}},
                                 {kTop, kLowerLeft, {-kCos30, 0.5f}},     {kTop, kLowerRight, {kCos30, 0.5f}},
                                 {kLowerRight, kUpperRight, {1, 0}},      {kLowerLeft, kUpperLeft, {-1, 0}},
                                 {kBottom, kLowerRight, {0.5f, -kCos30}}, {kBottom, kLowerLeft, {-0.5f, -kCos30}},
                                 {kTop, kUpperRight, {0.5f, kCos30}},     {kTop, kUpperLeft, {-0.5f, kCos30}}};

// A value outside the table is a point without a normal, which nothing crosses.
Outline OutlineOf(ReflexDirection direction) {
  // A negative value turns into a huge index, so one comparison covers both ends of the range.
  const auto index = static_cast<std::size_t>(direction);
  return index < std::size(kOutlines) ? kOutlines[index] : Outline{Vec2(0), Vec2(0), Vec2(0)};
}

}  // namespace

namespace ReboundHelp {

Vec2 GetNormalLineByDirection(ReflexDirection direction) { return OutlineOf(direction).normal; }

Vec2 GetReflexDirection(Vec2 normal, Vec2 oldDirection) {
  const Vec2 direction = Normalized(oldDirection);
  // The normal must have unit length: (0.6, 0.8) against (0, -1) becomes (0.6, -0.8).
  return direction - 2 * Dot(direction, normal) * normal;
}

std::optional<Vec2> GetTowLineCrossPoint(Vec2 fromPos1, Vec2 toPos1, Vec2 fromPos2, Vec2 toPos2) {
  const Point first = Point(toPos1) - Point(fromPos1), second = Point(toPos2) - Point(fromPos2),
              gap = Point(fromPos2) - Point(fromPos1);
  const double turn = CrossOf(first, second);
  // Also true of overlapping segments on one line and of a segment without length, such as the
  // fallback outline.
  if (turn == 0) return std::nullopt;
  // For (0, 0)-(4, 0) and (1, -1)-(1, 3) both shares are 4 / 16 = 0.25, and the point is (1, 0).
  const double alongFirst = CrossOf(gap, second) / turn, alongSecond = CrossOf(gap, first) / turn;
  if (alongFirst < 0 || alongFirst > 1 || alongSecond < 0 || alongSecond > 1) return std::nullopt;
  // Measured along the second segment, which IsCrossLine makes the cell's short outline, so a
  // far-off end of the first adds little rounding error.
  return Point(fromPos2) + second * alongSecond;
}

std::optional<Vec2> IsCrossLine(GridPos pos, Vec2 fromPos, Vec2 toPos, ReflexDirection direction) {
  const UILvCellManager& grid = Grid();
  const Vec2 center = grid.GetUILocalPos(pos), unit(grid.cellWidth / 2, grid.nodeRadius());
  const Outline outline = OutlineOf(direction);
  return GetTowLineCrossPoint(fromPos, toPos, center + outline.from * unit, center + outline.to * unit);
}

Vec2 GetOffSetPointByDirection(GridPos pos, Vec2 point, ReflexDirection direction) {
  const Vec2 normal = GetNormalLineByDirection(direction);
  // With radius 50, a point 43 out from the centre along the normal moves 7 further; one already
  // 50 or more out stays.
  return point + normal * std::max(0.f, Grid().nodeRadius() - Dot(point - Grid().GetUILocalPos(pos), normal));
}

}  // namespace ReboundHelp

namespace LineAndPointUtil {

float DistanceToLine(Vec2 linePos1, Vec2 linePos2, Vec2 point) {
  // Equal points end here too, which keeps the division below from being by zero.
  if (linePos1.x == linePos2.x) return std::abs(point.x - linePos1.x);
  const Point along = Point(linePos2) - Point(linePos1);
  return static_cast<float>(std::abs(CrossOf(along, Point(point) - Point(linePos1))) /
                            std::sqrt(along.x * along.x + along.y * along.y));
}

float DistanceToSegment(Vec2 linePos1, Vec2 linePos2, Vec2 point) {
  const Vec2 along = linePos2 - linePos1;
  // A point behind the start is measured to the start itself: for (0, 0)-(4, 0), the point (-3, 4)
  // is 5 away.
  if (Dot(along, along) < 1e-10f || Dot(along, point - linePos1) < 0) return Distance(point, linePos1);
  return Dot(along, point - linePos2) > 0 ? Distance(point, linePos2) : DistanceToLine(linePos1, linePos2, point);
}

}  // namespace LineAndPointUtil
