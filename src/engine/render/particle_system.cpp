/*
 * Spawns short-lived sprites, moves them and draws them as they age. Each frame LateUpdate hands
 * the elapsed time to Advance, which ages and moves the living, drops the expired, and then lets
 * Emit add what the burst and the rate call for. Play starts the clock and may run Simulate to
 * fill the system beforehand. Draw changes no particle: sway, turn, size and fading are worked out
 * afresh from each one's age.
 */
#include "engine/render/particle_system.h"

#include "engine/math/random.h"
#include "engine/render/draw_list.h"
#include "engine/timing/time.h"

REGISTER_COMPONENT(ParticleSystem);

namespace {

constexpr int kMostParticles = 600;
constexpr float kSimulationStep = 1 / 30.f;
constexpr float kSwayRate = 3;  // radians a second

float Pick(FloatRange range) { return Random::Cosmetic().Range(range.min, range.max); }

template <class T>
T Pick(const std::vector<T>& choices) {
  return choices.empty() ? T{} : choices[Random::Cosmetic().Range(0, static_cast<int>(choices.size()))];
}

// Reads evenly spaced values at a share of life. With {0, 1, 0} and t = 0.75, place is 1.5, so
// halfway from the second to the third: 0.5. An empty list gives 1, which leaves what it
// multiplies unchanged.
float Sample(const std::vector<float>& values, float t) {
  if (values.size() < 2) return values.empty() ? 1 : values[0];
  const float place = Clamp01(t) * (values.size() - 1);
  // Held to the last pair, so that at t = 1 the value after it still exists.
  const std::size_t index = std::min(static_cast<std::size_t>(place), values.size() - 2);
  return Lerp(values[index], values[index + 1], place - index);
}

}  // namespace

void ReadValue(const Json& json, FloatRange& range) {
  const auto ends = ValueOf<Vec2>(json);
  range = {ends.x, ends.y};
}

void ParticleSystem::Bind(Fields& fields) {
  Renderer::Bind(fields);
  fields("sprites", sprites);
  fields("duration", duration);
  fields("loop", loop);
  fields("playOnAwake", playOnAwake);
  fields("prewarm", prewarm);
  fields("delay", delay);
  fields("rate", rate);
  fields("burst", burst);
  fields("radius", radius);
  fields("box", box);
  fields("gravity", gravity);
  fields("drag", drag);
  fields("sway", sway);
  fields("worldSpace", worldSpace);
  fields("alignToVelocity", alignToVelocity);
  fields("colors", colors);
  fields("sizeOverLife", sizeOverLife);
  fields("alphaOverLife", alphaOverLife);
  fields("lifetime", lifetime);
  fields("speed", speed);
  fields("angle", angle);
  fields("size", size);
  fields("rotation", rotation);
  fields("spin", spin);
}

void ParticleSystem::Play() {
  playing_ = burstDue_ = true;
  time_ = owed_ = 0;
  if (prewarm && loop) Simulate(lifetime.max);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake && !playing_) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

void ParticleSystem::LateUpdate() { Advance(Time::Delta()); }

void ParticleSystem::Simulate(float seconds) {
  for (; seconds > 0; seconds -= kSimulationStep) Advance(std::min(seconds, kSimulationStep));
}

void ParticleSystem::Advance(float seconds) {
  // Held at zero, or a strong drag over a long step would turn the velocity round.
  const float damping = std::max(0.f, 1 - drag * seconds);
  for (Particle& particle : particles_) {
    particle.age += seconds;
    particle.velocity = (particle.velocity - Vec2(0, gravity * seconds)) * damping;
    particle.position += particle.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

  if (!playing_ || (time_ += seconds) < delay) return;
  if (std::exchange(burstDue_, false)) Emit(burst);
  // The fraction is carried over: 1.5 owed emits one now and leaves 0.5 for the next step.
  owed_ += rate * seconds;
  Emit(static_cast<int>(owed_));
  owed_ -= std::floor(owed_);
  if (time_ < delay + duration) return;
  // Only the duration is taken off, so the delay is not waited for again on later rounds.
  time_ -= duration;
  playing_ = burstDue_ = loop;
}

void ParticleSystem::Emit(int count) {
  count = std::min(count, kMostParticles - ParticleCount());
  if (count <= 0) return;
  const Affine space = worldSpace ? object->WorldMatrix() : Affine{};
  for (int i = 0; i < count; ++i) {
    const Vec2 heading = Direction(Pick(angle));
    // The root spreads starts evenly over the disc: a quarter of the picks fall within half the
    // radius.
    const Vec2 start = heading * radius * std::sqrt(Pick(FloatRange{0, 1})) +
                       box * Vec2(Pick(FloatRange{-0.5f, 0.5f}), Pick(FloatRange{-0.5f, 0.5f}));
    particles_.push_back({Pick(sprites), space * start, space.Vector(heading * Pick(speed)), 0, Pick(lifetime),
                          Pick(size) * Length(space.y), Pick(rotation), Pick(spin), Pick(FloatRange{0, 2 * kPi}),
                          Pick(colors)});
  }
}

void ParticleSystem::Draw(Brush& brush) {
  // These particles were put into world space at birth, so the object's matrix must not move them
  // again.
  if (worldSpace) brush.matrix = {};
  for (const Particle& p : particles_) {
    if (!p.sprite || p.lifetime <= 0) continue;
    const float life = p.age / p.lifetime;
    const Vec2 position = p.position + Vec2(sway * std::sin(p.swayPhase + p.age * kSwayRate), 0);
    const float turn = p.rotation + p.spin * p.age + (alignToVelocity ? AngleOf(p.velocity) : 0);
    brush.Draw(*p.sprite, Affine::Pose(position, turn, Vec2(p.size * Sample(sizeOverLife, life))),
               p.color.WithAlpha(p.color.a * Sample(alphaOverLife, life)));
  }
}
