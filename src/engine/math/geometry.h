#pragma once

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

using Vec2 = glm::vec2;
using Vec2Int = glm::ivec2;

inline constexpr float kPi = std::numbers::pi_v<float>;

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }
constexpr float Clamp01(float t) { return std::clamp(t, 0.f, 1.f); }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 v) { return std::sqrt(Dot(v, v)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }

// The unit vector along v, or zero when v is too short to have a direction.
inline Vec2 Normalized(Vec2 v) {
  const float length = Length(v);
  return length > 1e-5f ? v / length : Vec2(0);
}

// Angles are degrees, counter-clockwise from +x.
inline Vec2 Direction(float angle) { return {std::cos(Radians(angle)), std::sin(Radians(angle))}; }
inline float AngleOf(Vec2 v) { return Degrees(std::atan2(v.y, v.x)); }
inline float SignedAngle(Vec2 from, Vec2 to) { return Degrees(std::atan2(Cross(from, to), Dot(from, to))); }
inline Vec2 Rotated(Vec2 v, float angle) {
  const Vec2 d = Direction(angle);
  return {v.x * d.x - v.y * d.y, v.x * d.y + v.y * d.x};
}

// The spline piece from b to c, with a before them and d after.
inline Vec2 CatmullRom(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
  return 0.5f * ((-a + 3.f * b - 3.f * c + d) * (t * t * t) + (2.f * a - 5.f * b + 4.f * c - d) * (t * t) +
                 (c - a) * t + 2.f * b);
}

struct Rect {
  Vec2 min{0}, max{0};

  static Rect Around(Vec2 center, Vec2 size) { return {center - size / 2.f, center + size / 2.f}; }

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) / 2.f; }
  Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Rect Intersection(const Rect& other) const {
    return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
            {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
  }
  Rect Including(Vec2 p) const {
    return {{std::min(min.x, p.x), std::min(min.y, p.y)}, {std::max(max.x, p.x), std::max(max.y, p.y)}};
  }
};

// A 2D affine map: the images of the two axes and of the origin.
struct Affine {
  Vec2 x{1, 0}, y{0, 1}, origin{0};

  static Affine Pose(Vec2 position, float rotation, Vec2 scale) {
    const Vec2 d = rotation == 0 ? Vec2(1, 0) : Direction(rotation);
    return {d * scale.x, Vec2(-d.y, d.x) * scale.y, position};
  }

  Vec2 Vector(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
  Vec2 operator*(Vec2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
  Affine operator*(const Affine& inner) const { return {Vector(inner.x), Vector(inner.y), *this * inner.origin}; }

  // The smallest upright rectangle that holds the image of rect.
  Rect Bounds(const Rect& rect) const {
    const Vec2 first = *this * rect.min;
    return Rect{first, first}
        .Including(*this * rect.max)
        .Including(*this * rect.At({0, 1}))
        .Including(*this * rect.At({1, 0}));
  }

  bool Invertible() const { return Cross(x, y) != 0; }

  // Scale 0 is normal in a game that pops things in and out; such a map inverts to the one that gives zero.
  Affine Inverse() const {
    if (!Invertible()) return {Vec2(0), Vec2(0), Vec2(0)};
    const float det = Cross(x, y);
    Affine inverse{Vec2(y.y, -x.y) / det, Vec2(-y.x, x.x) / det, Vec2(0)};
    inverse.origin = -inverse.Vector(origin);
    return inverse;
  }
};
