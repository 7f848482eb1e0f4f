#include "tools/editor/level_file.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "data/lv_design.h"
#include "tools/project_folder.h"

namespace {

// A node gives only what differs from a new one, as the level scripts write it: an edit then changes the lines of its
// rows alone, and not every node of the file.
Json Shortened(Json node) {
  static const Json kNew = ParseJson(ToJson(LvNodeDesign()));
  for (const auto& [key, value] : kNew.items()) {
    if (key != "index" && node.contains(key) && node[key] == value) node.erase(key);
  }
  return node;
}

std::string NodeLines(const Json& nodes) {
  std::string text;
  std::optional<int> lastRow;
  for (const Json& node : nodes) {
    const int row = node.at("index").get<int>() / LvDesign::ODD_MAX_COUNT;
    text += fmt::format("{}{}{}", lastRow ? "," : "", row == lastRow ? "" : "\n  ", Shortened(node).dump());
    lastRow = row;
  }
  return "[" + text + "\n]";
}

std::string LaidOut(const std::string& compact) {
  const Json level = ParseJson(compact);
  std::vector<std::string> lines;
  for (const auto& [key, value] : level.items()) {
    const bool isLayer = key.starts_with('_') && value.is_array() && !value.empty();
    lines.push_back(fmt::format("\"{}\": {}", key, isLayer ? NodeLines(value) : value.dump()));
  }
  return fmt::format("{{\n{}\n}}\n", fmt::join(lines, ",\n"));
}

// The same level can be spelled in many ways; this is the one that the editor would give it.
std::optional<std::string> StoredLevel(const std::filesystem::path& file) {
  try {
    auto stored = FromJson<LvDesign>(ReadFile(file).value_or(""));
    // Its second node in a slot would be dropped unseen: the file is to lose it, as the designer was told.
    if (!stored.DoubledSlot().empty()) return std::nullopt;
    const int storedType = stored.lvType;
    stored.OnBeforeSave();
    stored.lvType = storedType;
    return ToJson(stored);
  } catch (const DataError&) {
    return std::nullopt;
  }
}

}  // namespace

std::filesystem::path LevelFile(const std::string& assetPath) {
  return ProjectFolder() / "assets" / (assetPath + ".json");
}

bool SaveLevelFile(LvDesign& level, const std::string& assetPath) {
  level.OnBeforeSave();
  const std::string text = ToJson(level);
  // What the game would refuse to read is not written: the error names the field.
  FromJson<LvDesign>(text).CheckNodes();
  const std::filesystem::path file = LevelFile(assetPath);
  if (StoredLevel(file) == text) return false;

  const std::filesystem::path temporary = file.string() + ".tmp";
  std::ofstream out(temporary, std::ios::binary);
  out << LaidOut(text);
  out.close();
  std::error_code error;
  if (out) std::filesystem::rename(temporary, file, error);
  if (out && !error) return true;
  std::filesystem::remove(temporary, error);
  throw std::runtime_error("cannot write " + file.string());
}
