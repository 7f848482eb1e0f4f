#pragma once

// The polygon that a brush draws, in world space, and the cuts that clip it to a line. Clipping is the one place where
// the pieces of a picture can come apart, so every cut puts its new corner on the cutting line itself: two pieces cut
// on the same line meet there to the pixel, whichever side each was cut from. The draw list's rooms share these; they
// are not for the game.

#include <algorithm>
#include <cstddef>
#include <span>

#include "engine/render/draw_list.h"

// Clipping adds at most one corner for each side. Only the corners in use are ever written or copied.
struct Brush::Outline {
  Outline() {}  // leaves the corners unset
  Outline(const Outline& other) : count(other.count) { std::copy_n(other.corners, count, corners); }
  Outline& operator=(const Outline& other) {
    count = other.count;
    std::copy_n(other.corners, count, corners);
    return *this;
  }

  std::span<const Corner> Corners() const { return {corners, count}; }
  void Add(const Corner& corner) { corners[count++] = corner; }

  union {
    Corner corners[kMostCutCorners];
  };
  std::size_t count = 0;
};

namespace outline {

using Corner = Brush::Corner;
using Outline = Brush::Outline;

// The corner after the i-th, round to the first.
inline std::size_t Next(const Outline& outline, std::size_t i) { return i + 1 == outline.count ? 0 : i + 1; }

// Keeps in `kept` the part of the outline where sign * (coordinate - limit) is not negative, the axis known when it is
// compiled. `kept` is another outline than the one cut.
template <int kAxis>
inline void ClipSideOn(const Outline& outline, float limit, float sign, Outline& kept) {
  const std::size_t count = outline.count;
  std::size_t added = 0;
  if (count > 0) {
    const Corner* __restrict from = outline.corners;
    Corner* __restrict to = kept.corners;
    // Each corner's side of the line is worked out once, and carried on to the side that it ends.
    const auto side = [&](const Corner& corner) { return sign * (corner.position[kAxis] - limit); };
    const float first = side(from[0]);
    float da = first;
    for (std::size_t i = 0; i < count; ++i) {
      const Corner &a = from[i], &b = from[i + 1 == count ? 0 : i + 1];
      const float db = i + 1 == count ? first : side(b);
      if (da >= 0) to[added++] = a;
      if ((da < 0) != (db < 0)) {
        const float t = da / (da - db);
        Corner& cut = to[added++];
        cut.position = Lerp(a.position, b.position, t);
        cut.uv = Lerp(a.uv, b.uv, t);
        cut.color = Lerp(a.color, b.color, t);
        // On the line itself, which rounding could leave a hair to either side.
        cut.position[kAxis] = limit;
      }
      da = db;
    }
  }
  kept.count = added;
}

inline void ClipSide(const Outline& outline, int axis, float limit, float sign, Outline& kept) {
  if (axis == 0) {
    ClipSideOn<0>(outline, limit, sign, kept);
  } else {
    ClipSideOn<1>(outline, limit, sign, kept);
  }
}

// The same, cutting on both limits of an axis.
inline void ClipBetween(const Outline& outline, int axis, float low, float high, Outline& kept) {
  Outline once;
  ClipSide(outline, axis, low, 1, once);
  ClipSide(once, axis, high, -1, kept);
}

// Whether every side runs straight across or straight up.
inline bool Upright(const Outline& outline) {
  for (std::size_t i = 0; i < outline.count; ++i) {
    const Vec2 a = outline.corners[i].position, b = outline.corners[Next(outline, i)].position;
    if (a.x != b.x && a.y != b.y) return false;
  }
  return true;
}

// Twice the signed area.
inline float Twice(const Outline& outline) {
  float twice = 0;
  for (std::size_t i = 0; i < outline.count; ++i)
    twice += Cross(outline.corners[i].position, outline.corners[Next(outline, i)].position);
  return twice;
}

inline Rect BoundsOf(const Outline& outline) {
  Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
  for (const Corner& corner : outline.Corners()) bounds = bounds.Including(corner.position);
  return bounds;
}

}  // namespace outline
