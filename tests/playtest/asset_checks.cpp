/*
 * Loads templates, skeletons, clips and texts and logs an error for each reference that leads
 * nowhere. The checks enter themselves in the shared list before main runs; the verb then boots a
 * driver, runs them in turn and adds up their counts. Success depends on the driver's error count
 * alone, so a check reports a fault by logging it, not by what it returns.
 */
#include "playtest/asset_checks.h"

#include <nlohmann/json.hpp>

#include <set>

#include "engine/scene/template_source.h"
#include "engine/scene/world.h"
#include "framework/text/language_util.h"
#include "playtest/commands.h"

namespace {

int ForEachIn(std::string_view folder, const std::function<void(const std::string&)>& check) {
  const auto paths = Assets::List(folder);
  for (const std::string& path : paths) check(path);
  return static_cast<int>(paths.size());
}

// The objects were built from the JSON, so the two trees match.
void CheckNames(const std::string& path, const Json& json, const Object& object, bool whole) {
  if (const auto label = object.Get<LanguageTextConvert>(); label && !label->mKey.empty()) {
    if (!LanguageUtil::instance().GetLanguageObjByKey(label->mKey))
      Log::Error("{}: there is no text \"{}\"", path, label->mKey);
  }
  for (const auto& [component, fields] : json.items()) {
    // Operations are looked up only in whole trees, because a handler in a lone part may name
    // something that only its later parent offers. Text keys are checked in either case.
    if (!whole || !IsComponentKey(component)) continue;
    for (const char* field : {"onClick", "onValueChanged", "onEndEdit", "onFire"}) {
      if (!fields.contains(field) || Handler{ValueOf<std::string>(fields[field])}.Resolves(object)) continue;
      Log::Error("{}: {}: nothing offers the operation {}", path, object.Path(), fields[field].dump());
    }
  }
  // Pairing by index holds only while children are built in the order of the JSON, with none added
  // or left out.
  for (int i = 0; i < object.ChildCount(); ++i) CheckNames(path, json["children"][i], *object.Child(i), whole);
}

void NoteIncludes(const Json& json, std::set<std::string>& included) {
  if (json.contains("include") && json["include"].is_string()) included.insert(json["include"].get<std::string>());
  // Iterating over a plain value yields that value itself, so without this stop the recursion
  // would never end on a number or a text.
  if (!json.is_structured()) return;
  for (const Json& inner : json) NoteIncludes(inner, included);
}

int CheckTemplates() {
  const std::vector<std::string> paths = WholeTemplates();
  for (const std::string& path : paths) {
    const Ref<Object> root = LoadTemplate(path);
    // The expanded JSON is needed here, since the built objects already contain what was included.
    if (root) CheckNames(path, ExpandedTemplate(path), *root, path.starts_with("Scenes/") || root->Get<Canvas>());
  }
  return static_cast<int>(paths.size());
}

int CheckMotion() {
  // Motions are not loaded as clips, but they still count among the listed files.
  return ForEachIn("Skeletons", SkeletonData::Load) + ForEachIn("Animations", [](const std::string& path) {
           if (!path.starts_with("Animations/Motions/")) Clip::Load(path);
         });
}

std::set<std::string> PlaceholdersIn(const std::string& text) {
  std::set<std::string> found;
  // Takes three characters from each brace: "{0} of {1}" gives "{0}" and "{1}". As a set, it lets
  // a translation reorder or repeat them.
  for (auto at = text.find('{'); at != text.npos; at = text.find('{', at + 1)) found.insert(text.substr(at, 3));
  return found;
}

int CheckTexts() {
  const auto* rows = Assets::Load<std::vector<LanguageObject>>("Data/LanguageString");
  if (!rows) return 1;
  for (const LanguageObject& row : *rows) {
    for (int language = 0; language < std::ssize(EnumNames(eLanguageSetting{})); ++language) {
      const std::string& text = row.GetValue(static_cast<eLanguageSetting>(language));
      const auto report = [&](const char* fault) {
        Log::Error("the {} text of \"{}\" {}", EnumNames(eLanguageSetting{})[language], row.Key, fault);
      };
      if (text.empty()) report("is missing");
      // An empty text is also reported here when the English has placeholders.
      if (PlaceholdersIn(text) != PlaceholdersIn(row.English)) report("has other placeholders than the English");
      // A line break is allowed although it is no glyph.
      if (!std::ranges::all_of(DecodeUtf8(text), [](char32_t c) { return c == '\n' || Fonts::HasGlyph(c); }))
        report("has a character that no font has");
    }
  }
  return 1;
}

const AssetCheck kChecks[] = {AssetCheck(CheckTemplates), AssetCheck(CheckMotion), AssetCheck(CheckTexts)};

const Verb kAssets("assets", "loads every asset and checks every reference", [](const Words&) {
  Driver driver;
  driver.Boot();
  int assets = 0;
  for (const auto& check : AssetCheck::All()) Guarded([&] { assets += check(); });
  // Closing comes before the count is read, so errors logged while closing count too.
  driver.Close();
  fmt::print("assets={} errors={}\n", assets, driver.ErrorCount());
  return driver.ErrorCount() == 0;
});

}  // namespace

std::vector<std::string> WholeTemplates() {
  std::vector<std::string> paths = Assets::List("Prefabs");
  std::ranges::copy(Assets::List("Scenes"), std::back_inserter(paths));
  std::set<std::string> fragments;
  for (const std::string& path : paths) {
    try {
      NoteIncludes(Assets::ReadJson(path), fragments);
    } catch (const DataError&) {
      // Loading it will say so.
    }
  }
  // Done only after every file is read, since a fragment may be listed before the file that
  // includes it.
  std::erase_if(paths, [&](const std::string& path) { return fragments.contains(path); });
  return paths;
}
