/*
 * Turns template files into single JSON objects with their includes worked in. ExpandedTemplate
 * reads a file, or takes the JSON that ReadTemplateSource parsed earlier, and Expand lays it over
 * the include's result through Merge, which calls Expand again for children and Override for named
 * descendants. Results stay in the run's Sources, so a path that succeeds is expanded once.
 */
#include "engine/scene/template_source.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <set>

#include "engine/assets/assets.h"

namespace {

struct Sources {
  std::map<std::string, Json> expanded;
  // The paths being expanded at this moment; meeting one of them again means a circle of includes.
  std::set<std::string> open;
  std::map<std::string, Json> read;  // parsed ahead and not yet expanded
};

constexpr std::string_view kTemplateFolder = "Prefabs/";

void CollectIncludes(const Json& json, std::vector<std::string>& includes) {
  if (!json.is_object()) return;
  if (const auto include = json.find("include"); include != json.end() && include->is_string())
    includes.push_back(*include);
  if (const auto children = json.find("children"); children != json.end() && children->is_array())
    for (const Json& child : *children) CollectIncludes(child, includes);
}

void CollectNames(const Json& json, std::vector<std::string>& names) {
  if (json.is_string()) {
    const std::string& text = json.get_ref<const std::string&>();
    if (text.starts_with(kTemplateFolder) && !std::ranges::count(names, text) && Assets::Exists(text))
      names.push_back(text);
  } else if (json.is_structured()) {
    for (const auto& [key, value] : json.items()) {
      if (key != "include") CollectNames(value, names);
    }
  }
}

struct ChildSlot {
  Json* siblings = nullptr;
  std::size_t index = 0;
};

// As Object::Find does, but on the JSON.
ChildSlot FindChild(Json& root, std::string_view path) {
  const std::size_t slash = path.find('/');
  // The queued pointers and the returned one point into the tree, so they hold only until it
  // changes.
  for (std::deque<Json*> open{&root}; !open.empty(); open.pop_front()) {
    if (!open.front()->contains("children")) continue;
    Json& children = open.front()->at("children");
    for (std::size_t i = 0; i < children.size(); ++i) {
      open.push_back(&children[i]);
      if (children[i].value("name", "") != path.substr(0, slash)) continue;
      if (slash == path.npos) return {&children, i};
      if (const ChildSlot found = FindChild(children[i], path.substr(slash + 1)); found.siblings) return found;
    }
  }
  return {};
}

Json Expand(const Json& source);
void Merge(Json& object, const Json& patch);

void Override(Json& object, const std::string& name, const Json& patch) {
  const auto [siblings, index] = FindChild(object, name);
  if (!siblings) throw DataError("there is no \"" + name + "\" to override");
  if (patch.is_null()) return siblings->erase(index);
  if (patch.contains("include")) throw DataError("the override of \"" + name + "\" cannot include");
  Merge(siblings->at(index), patch);
}

void Merge(Json& object, const Json& patch) {
  if (!patch.is_object()) throw DataError("expected an object, not " + patch.dump());
  for (const auto& [key, value] : patch.items()) {
    if (key == "children") {
      // Own children are added after those that the include brought, never in place of them.
      for (const Json& child : value) object["children"].push_back(Expand(child));
    } else if (key == "override") {
      for (const auto& [name, inner] : value.items()) Override(object, name, inner);
    } else if (value.is_null()) {
      object.erase(key);
    } else if (IsComponentKey(key) && object.contains(key)) {
      // Only the given fields of a component change: one with text A and size 12, patched with
      // text B, keeps its size 12. This goes one level deep, so an object inside a field is
      // replaced whole.
      object[key].update(value);
    } else if (key != "include") {
      object[key] = value;
    }
  }
}

Json Expand(const Json& source) {
  // The include's result is copied, so that merging leaves the stored template alone. Without an
  // include the source is merged into an empty object, which still expands its children.
  Json object = source.contains("include") ? ExpandedTemplate(ValueOf<std::string>(source["include"])) : Json::object();
  Merge(object, source);
  return object;
}

}  // namespace

const Json& ExpandedTemplate(const std::string& path) {
  Sources& sources = RunState<Sources>();
  if (const auto found = sources.expanded.find(path); found != sources.expanded.end()) return found->second;
  // If A includes B and B includes A, this throws on the second A, and the catch blocks put each
  // file's path in front: "A: B: A includes itself".
  if (!sources.open.insert(path).second) throw DataError(path + " includes itself");
  try {
    const auto ahead = sources.read.find(path);
    const Json source = ahead == sources.read.end() ? Assets::ReadJson(path) : std::move(ahead->second);
    if (ahead != sources.read.end()) sources.read.erase(ahead);
    Json object = Expand(source);
    // An unnamed file takes the last part of its path, Label for Prefabs/UI/Label, and not the
    // name of what it includes.
    if (!source.contains("name")) object["name"] = path.substr(path.rfind('/') + 1);
    sources.open.erase(path);
    // Map entries stay where they are as others are added, so the returned reference stays good
    // while further templates are expanded.
    return sources.expanded[path] = std::move(object);
  } catch (const std::exception& error) {
    // Without this, a later attempt at the same path would be taken for a circle.
    sources.open.erase(path);
    throw DataError(path + ": " + error.what());
  }
}

std::vector<std::string> ReadTemplateSource(const std::string& path) {
  Sources& sources = RunState<Sources>();
  if (sources.expanded.contains(path)) return {};
  auto read = sources.read.find(path);
  if (read == sources.read.end()) {
    try {
      read = sources.read.emplace(path, Assets::ReadJson(path)).first;
    } catch (const std::exception& error) {
      throw DataError(path + ": " + error.what());
    }
  }
  std::vector<std::string> includes;
  CollectIncludes(read->second, includes);
  std::erase_if(includes, [&](const std::string& include) { return sources.expanded.contains(include); });
  return includes;
}

std::vector<std::string> TemplatesNamedIn(const Json& json) {
  std::vector<std::string> names;
  CollectNames(json, names);
  return names;
}
