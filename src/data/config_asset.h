#pragma once

#include <string_view>

#include "engine/engine.h"

// A configuration record, read once a run. The game cannot go on without one, so a missing or refused asset throws.
template <class T>
const T& LoadConfig(std::string_view path) {
  const T* config = Assets::Load<T>(path);
  if (!config) throw DataError(fmt::format("{} is not available", path));
  return *config;
}
