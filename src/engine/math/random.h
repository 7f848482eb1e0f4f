#pragma once

#include <cstdint>

// A small generator whose sequence is the same with every compiler and library.
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed = 1) : state_(seed) {}

  // From min up to but excluding max; min when max <= min.
  int Range(int min, int max) {
    if (max <= min) return min;
    return static_cast<int>(min +
                            static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(std::int64_t{max} - min)));
  }
  // From min to max, both included.
  float Range(float min, float max) { return min + (max - min) * Value(); }
  float Value() { return static_cast<float>(Next() >> 40) / 0xffffff; }

 private:
  std::uint64_t Next() {
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }

  std::uint64_t state_;
};

namespace Random {

void Seed(std::uint64_t seed);
int Range(int min, int max);
float Range(float min, float max);
float Value();

// For what only shows: drawing from it never changes how a seeded game plays.
RandomStream& Cosmetic();

}  // namespace Random
