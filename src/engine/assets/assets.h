#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/serializer.h"
#include "engine/system/log.h"
#include "engine/system/run_state.h"

// The JSON files under the resource root, by path without the extension: "Config/CommonConfig".
namespace Assets {

std::filesystem::path FileOf(std::string_view path);
bool Exists(std::string_view path);
std::optional<std::string> ReadText(std::string_view path);
// Throws DataError when the asset is missing or malformed.
Json ReadJson(std::string_view path);
// The paths of all assets in a folder and below it, sorted.
std::vector<std::string> List(std::string_view folder);

// Reads an asset into fields. Logs an error that names the file and the place, and returns false, if it cannot.
bool Read(std::string_view path, const FieldWalk& walk, UnknownKeys unknownKeys);

// The record stored at `path`, read once and kept for the run. Null, after one logged error, if it cannot be read.
template <class T>
T* Load(std::string_view path, UnknownKeys unknownKeys = UnknownKeys::Reject) {
  auto& cache = RunState<std::map<std::string, std::unique_ptr<T>, std::less<>>>();
  if (const auto found = cache.find(path); found != cache.end()) return found->second.get();
  auto asset = std::make_unique<T>();
  if (!Read(
          path, [&](Fields& fields) { fields.Visit(*asset); }, unknownKeys))
    asset.reset();
  return cache.emplace(path, std::move(asset)).first->second.get();
}

}  // namespace Assets
