#pragma once

#include "engine/engine.h"

// A moment on the real-time clock. Countdowns run on it, so that changing the device's date does not move them.
class Deadline {
 public:
  // The default one has passed.
  Deadline() = default;
  static Deadline In(double seconds);
  static Deadline At(DateTime moment);

  bool Passed() const { return Time::Real() >= time_; }
  // Whole seconds, never below 0.
  int SecondsLeft() const;
  Deadline operator+(double seconds) const { return Deadline(time_ + seconds); }

  // "0:05:09"
  std::string HoursText() const;
  // "05:09"
  std::string MinutesText() const;
  // With hours only from one hour up.
  std::string ShortText() const;

 private:
  explicit Deadline(double time) : time_(time) {}

  double time_ = 0;
};
