#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <memory>

#include "engine/assets/assets.h"

// What the readers of skeleton and clip files share.

inline void ExpectKeys(const Json& json, std::initializer_list<std::string_view> known) {
  if (!json.is_object()) throw DataError("expected an object");
  for (const auto& entry : json.items()) {
    if (!std::ranges::count(known, entry.key())) throw DataError("unknown key \"" + entry.key() + "\"");
  }
}

// The member of that name, or an empty one to iterate over.
inline const Json& Member(const Json& json, const char* key) {
  static const Json kNothing;
  return json.contains(key) ? json[key] : kNothing;
}

template <class T>
void ReadMember(const Json& json, const char* key, T& value) {
  if (json.contains(key)) ReadValue(json[key], value);
}

// Reads a file once a run; null, after one logged error, when `read` throws.
template <class T>
const T* LoadOnce(std::string_view path, T (*read)(const std::string&)) {
  auto& cache = RunState<std::map<std::string, std::unique_ptr<const T>, std::less<>>>();
  if (const auto found = cache.find(path); found != cache.end()) return found->second.get();
  auto& slot = cache[std::string(path)];
  try {
    slot = std::make_unique<T>(read(std::string(path)));
  } catch (const std::exception& error) {
    Log::Error("{}: {}", path, error.what());
  }
  return slot.get();
}
