#pragma once

#include <span>
#include <vector>

#include "engine/engine.h"

enum class EaseType {
  easeInQuad,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear,
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  punch,
};

using EasingFunction = float (*)(float start, float end, float value);

// The game's own eases. Unlike the engine's they do not clamp, linear and spring aside, and Expo misses its end points.
namespace EaseTween {

// Null for punch, which has no start and end.
EasingFunction GetEaseFunction(EaseType type);
// Between two angles in degrees, the short way round.
float clerp(float start, float end, float value);
float punch(float amplitude, float value);

// The control points of a Catmull-Rom spline through two or more points, and the point at t along them.
std::vector<Vec2> PathControlPointGenerator(std::span<const Vec2> path);
Vec2 Interp(std::span<const Vec2> pts, float t);

// Debugging aids: put a line into the scene, which the caller destroys.
Ref<Object> DrawLineHelper(std::vector<Vec2> line, Color color);
Ref<Object> DrawPathHelper(std::span<const Vec2> path, Color color);

}  // namespace EaseTween

// One cubic segment. It goes on beyond its ends for t outside 0 to 1.
struct Bezier {
  Vec2 GetPointAtTimeEx(float t) const;

  Vec2 p0{0}, p1{0}, p2{0}, p3{0};
};

// A smooth line through every point of a list.
struct BezierLineEx {
  void SetPathData(std::vector<Vec2> track) { mPaths = std::move(track); }
  Vec2 GetPointForRate(float _Rate) const;

  std::vector<Vec2> mPaths;
};
