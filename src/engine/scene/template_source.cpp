#include "engine/scene/template_source.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <set>

#include "engine/assets/assets.h"

namespace {

struct Sources {
  std::map<std::string, Json> expanded;
  std::set<std::string> open;
};

struct ChildSlot {
  Json* siblings = nullptr;
  std::size_t index = 0;
};

// As Object::Find does, but on the JSON.
ChildSlot FindChild(Json& root, std::string_view path) {
  const std::size_t slash = path.find('/');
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
      for (const Json& child : value) object["children"].push_back(Expand(child));
    } else if (key == "override") {
      for (const auto& [name, inner] : value.items()) Override(object, name, inner);
    } else if (value.is_null()) {
      object.erase(key);
    } else if (IsComponentKey(key) && object.contains(key)) {
      object[key].update(value);
    } else if (key != "include") {
      object[key] = value;
    }
  }
}

Json Expand(const Json& source) {
  Json object = source.contains("include") ? ExpandedTemplate(ValueOf<std::string>(source["include"])) : Json::object();
  Merge(object, source);
  return object;
}

}  // namespace

const Json& ExpandedTemplate(const std::string& path) {
  Sources& sources = RunState<Sources>();
  if (const auto found = sources.expanded.find(path); found != sources.expanded.end()) return found->second;
  if (!sources.open.insert(path).second) throw DataError(path + " includes itself");
  try {
    const Json source = Assets::ReadJson(path);
    Json object = Expand(source);
    if (!source.contains("name")) object["name"] = path.substr(path.rfind('/') + 1);
    sources.open.erase(path);
    return sources.expanded[path] = std::move(object);
  } catch (const std::exception& error) {
    sources.open.erase(path);
    throw DataError(path + ": " + error.what());
  }
}
