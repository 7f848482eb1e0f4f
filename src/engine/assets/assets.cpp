/*
 * Finds, reads and lists JSON assets by extensionless path. Text comes from the environment's
 * overrides first and from the file under the asset root otherwise, and is then parsed and walked
 * into fields. Listing looks at the files on disk alone. Failures travel as DataError up to Read,
 * which logs them and answers false.
 */
#include "engine/assets/assets.h"

#include <nlohmann/json.hpp>

#include "engine/system/application.h"
#include "engine/system/storage.h"

namespace Assets {

namespace fs = std::filesystem;

// The extension is appended as text, because replacing it on the path would cut a name that
// contains a dot: "a.b" becomes "a.b.json".
fs::path FileOf(std::string_view path) { return Application::AssetRoot() / (std::string(path) + ".json"); }

bool Exists(std::string_view path) {
  std::error_code error;
  return Application::Env().assetOverrides.contains(path) || fs::exists(FileOf(path), error);
}

std::optional<std::string> ReadText(std::string_view path) {
  const auto& overrides = Application::Env().assetOverrides;
  const auto found = overrides.find(path);
  return found != overrides.end() ? found->second : ReadFile(FileOf(path));
}

Json ReadJson(std::string_view path) {
  const auto text = ReadText(path);
  if (!text) throw DataError("there is no such asset");
  return ParseJson(*text);
}

std::vector<std::string> List(std::string_view folder) {
  std::vector<std::string> paths;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::recursive_directory_iterator(Application::AssetRoot() / folder, error)) {
    if (entry.path().extension() != ".json") continue;
    paths.push_back(entry.path().lexically_relative(Application::AssetRoot()).replace_extension());
  }
  // Directory iteration has no defined order, so sorting makes the result repeatable.
  std::ranges::sort(paths);
  return paths;
}

// On false the fields visited before the failure may already be changed, so the caller should
// discard the record, as Load does.
bool Read(std::string_view path, const FieldWalk& walk, UnknownKeys unknownKeys) {
  try {
    ReadFields(ReadJson(path), walk, unknownKeys);
    return true;
  } catch (const DataError& error) {
    Log::Error("{}: {}", path, error.what());
    return false;
  }
}

}  // namespace Assets
