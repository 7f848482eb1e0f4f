/*
 * Declares a renderer that owns its live particles in one vector, so their count is that vector's
 * size. Stopping only ends emission and clearing only empties the vector, so either can be done
 * without the other. It leaves DrawnFrom to the base, whose false has it drawn anew each frame.
 */
#pragma once

#include <vector>

#include "engine/render/renderer.h"

// A number drawn anew for each particle.
struct FloatRange {
  float min = 0, max = 0;
};
void ReadValue(const Json& json, FloatRange& range);

class ParticleSystem : public Renderer {
 public:
  void Bind(Fields& fields) override;
  void Draw(Brush& brush) override;

  // Starts from the beginning; particles already out live on. On an inactive object it starts at the activation.
  void Play();
  // Stops emitting.
  void Stop() { playing_ = false; }
  // Leaves the playing state and the clock alone, so a system that is playing goes on from none.
  void Clear() { particles_.clear(); }
  void Simulate(float seconds);
  bool IsPlaying() const { return playing_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  std::vector<const Sprite*> sprites;
  float duration = 1, delay = 0, rate = 0;
  int burst = 0;
  bool loop = false, playOnAwake = true, prewarm = false, worldSpace = false, alignToVelocity = false;
  FloatRange lifetime{1, 1}, speed, angle{0, 360}, size{1, 1}, rotation, spin;
  float radius = 0, gravity = 0, drag = 0, sway = 0;
  Vec2 box{0};
  std::vector<Color> colors;
  std::vector<float> sizeOverLife, alphaOverLife;

 private:
  struct Particle {
    // Sprites got from Sprite::Load outlive the particle, even when `sprites` changes meanwhile.
    const Sprite* sprite;
    Vec2 position, velocity;
    float age, lifetime, size, rotation, spin, swayPhase;
    Color color;
  };

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Advance(float seconds);
  void Emit(int count);

  std::vector<Particle> particles_;
  bool playing_ = false, burstDue_ = false;
  float time_ = 0, owed_ = 0;
};
