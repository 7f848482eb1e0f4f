#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/json.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/render/sprite.h"

// What an animation does to one bone or object.
struct Tracks {
  // A curve that is laid over a stretch of the animation.
  struct Track {
    Curve curve;
    float start = 0, span = 1;

    explicit operator bool() const { return !curve.Empty(); }
    float At(float time, float fallback) const { return *this ? curve.Evaluate((time - start) / span) : fallback; }
  };
  struct SpriteKey {
    float time = 0;
    const Sprite* sprite = nullptr;
  };

  // Lays the tracks in `json` over those already here. `length` is the animation's. Throws DataError.
  void Read(const Json& json, float length);

  Vec2 Offset(float time) const { return {x.At(time, 0), y.At(time, 0)}; }
  Vec2 Scale(float time) const { return scale.At(time, 1) * Vec2(scaleX.At(time, 1), scaleY.At(time, 1)); }

  Track x, y, rotation, scale, scaleX, scaleY, alpha;
  std::vector<SpriteKey> sprites;
  std::optional<Color> color;
};

struct AnimationEvent {
  float time = 0;
  std::string name;
};
void ReadValue(const Json& json, AnimationEvent& event);
