/*
 * Serves Range and Value from one shared stream, so each draw shifts what later callers get.
 */
#include "engine/math/random.h"

namespace Random {
namespace {
RandomStream rules, cosmetic;
}

void Seed(std::uint64_t seed) {
  rules = RandomStream(seed);
  // The complement always differs from the seed itself.
  cosmetic = RandomStream(~seed);
}

int Range(int min, int max) { return rules.Range(min, max); }
float Range(float min, float max) { return rules.Range(min, max); }
float Value() { return rules.Value(); }
RandomStream& Cosmetic() { return cosmetic; }

}  // namespace Random
