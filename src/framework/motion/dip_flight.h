#pragma once

#include "engine/engine.h"

// The way of something collected: it first dips away from its target, then rushes onto it.
class DipFlight {
 public:
  // How far one `dropMul` dips: on the board, and the map's wider swing.
  static constexpr float kBoardDip = 75, kMapDip = 100;

  // `place` is its place in a FlightQueue; a later one accelerates more gently.
  DipFlight(Vec2 from, Vec2 to, float g, float dropMul, int place, float dipPerMul = kBoardDip);

  float Duration() const { return dipTime_ + riseTime_; }
  // How long a wobble that goes with it lasts.
  float WobbleTime() const { return Duration() + dipTime_; }
  Vec2 At(float elapsed) const;
  // Carries the object along; `onStep` runs after each move.
  Routine Carry(Ref<Object> object, Action onStep = {}) const { return Carrying(*this, object, std::move(onStep)); }
  // A wobble by a random angle of up to `maxRotation`, to a random side.
  void Wobble(Ref<Object> object, float maxRotation) const;

 private:
  static Routine Carrying(DipFlight flight, Ref<Object> object, Action onStep);

  Vec2 from_, to_;
  float acceleration_, dipTime_, riseTime_;
};

// Makes flights that start together arrive one after another.
class FlightQueue {
 public:
  // From 0 to 5. Each flight holds the queue for `spacing` seconds.
  int Join(float spacing = kSlot);

 private:
  static constexpr float kSlot = 0.075f;

  double _nextTime = 0;
};
