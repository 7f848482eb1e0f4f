/*
 * Builds object trees from expanded JSON, copies them, and does the reading ahead over several
 * frames. TreeBuilder first makes all objects and components and then binds their fields;
 * TreeCopier likewise copies the whole tree before its fields, because a field may point at
 * something made later. LoadTemplate keeps the roots it builds by path, and Instantiate copies a
 * tree, moves it under its parent and wakes it. ExpandAhead and ReadSceneAhead fill the same
 * stores that LoadTemplate uses, so that a later load finds the work done.
 */
#include <nlohmann/json.hpp>

#include <deque>
#include <ranges>
#include <set>
#include <unordered_map>

#include "engine/assets/assets.h"
#include "engine/assets/serializer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template_source.h"
#include "engine/scene/world.h"

namespace {

auto& ComponentFactories() {
  // Lives inside the function so that it exists when the static initialisers of component source
  // files register, in whatever order they run.
  static std::map<std::string, Component::Factory, std::less<>> factories;
  return factories;
}

void ReadAnchor(const Json& json, Placement& placement) {
  if (json == "fill") {
    // The anchors span the whole parent, so a size of zero then fills it.
    placement.anchorMin = Vec2(0);
    placement.anchorMax = Vec2(1);
  } else if (json.is_array() && json.size() == 4) {
    placement.anchorMin = {ValueOf<float>(json[0]), ValueOf<float>(json[1])};
    placement.anchorMax = {ValueOf<float>(json[2]), ValueOf<float>(json[3])};
  } else {
    placement.anchorMin = placement.anchorMax = ValueOf<Vec2>(json);
  }
}

// Builds a dormant tree in two passes, since a field may refer to any object of it. A fault costs only the key that
// holds it.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::string path) : path_(std::move(path)) {}

  Object& Build(const Json& json, Object& parent) {
    // The name is set before the keys are read, because Checked logs the object's path with each
    // fault.
    Object& object = World::NewObject(json.contains("name") && json["name"].is_string() ? json["name"] : "", parent);
    for (const auto& [key, value] : json.items()) Checked(object, key, [&] { ReadKey(object, key, value); });
    objects_.push_back(&object);
    return object;
  }

  void BindFields() {
    for (const auto& [component, key, json] : components_) {
      // AddComponent has used "enabled" already and Reject would refuse it as unknown, so it is
      // taken out of a copy.
      Json fields = *json;
      if (fields.is_object()) fields.erase("enabled");
      Checked(*component->object, key, [&, component = component] {
        ReadFields(
            fields, [&](Fields& f) { f.Visit(*component); }, UnknownKeys::Reject, component->object.Get());
      });
    }
    // Copies just the Placement part, once all keys have been read.
    for (Object* object : objects_) object->rest = *object;
  }

 private:
  struct Unbound {
    Component* component;
    std::string key;
    // Points into the JSON that ExpandedTemplate keeps, which must stay unchanged until BindFields
    // is done.
    const Json* fields;
  };

  void Checked(const Object& object, const std::string& key, const std::function<void()>& read) const {
    try {
      read();
    } catch (const std::exception& error) {
      Log::Error("{}: {}: {}: {}", path_, object.Path(), key, error.what());
    }
  }

  void ReadKey(Object& object, const std::string& key, const Json& value) {
    if (IsComponentKey(key)) return AddComponent(object, key, value);
    if (key == "name") return ReadValue(value, object.name);
    if (key == "active") return World::SetActiveQuietly(object, ValueOf<bool>(value));
    if (key == "pos") return ReadValue(value, object.position);
    if (key == "rotation") return ReadValue(value, object.rotation);
    if (key == "scale") return ReadValue(value, object.scale);
    if (key == "size") return ReadValue(value, object.size);
    if (key == "pivot") return ReadValue(value, object.pivot);
    if (key == "anchor") return ReadAnchor(value, object);
    if (key != "children") throw DataError("unknown key");
    for (const Json& child : value) Build(child, object);
  }

  void AddComponent(Object& object, const std::string& name, const Json& fields) {
    const auto factory = ComponentFactories().find(name);
    if (factory == ComponentFactories().end()) throw DataError("unknown component");
    // A value that is no object makes fields.value throw before any component is made.
    components_.push_back(
        {&World::NewComponent(object, factory->second, fields.value("enabled", true)), name, &fields});
  }

  std::string path_;
  std::vector<Object*> objects_;
  std::vector<Unbound> components_;
};

// `onBuilt` runs before the fields are bound, so that templates may refer to each other and to themselves.
Object* BuildTree(const std::string& path, const std::function<void(Object&)>& onBuilt) {
  try {
    TreeBuilder builder(path);
    Object& root = builder.Build(ExpandedTemplate(path), World::Get().dormant);
    onBuilt(root);
    builder.BindFields();
    return &root;
  } catch (const DataError& error) {
    Log::Error("{}", error.what());
    return nullptr;
  }
}

class TreeCopier {
 public:
  Object& Copy(const Object& source, Object& parent) {
    Object& copy = World::NewObject(source.name, parent);
    static_cast<Placement&>(copy) = source;
    copy.rest = source.rest;
    World::SetActiveQuietly(copy, source.ActiveSelf());
    copies_[&source] = &copy;
    for (const auto& component : source.components()) {
      Component& twin = World::NewComponentLike(copy, *component);
      copies_[component.get()] = &twin;
      components_.emplace_back(component.get(), &twin);
    }
    for (const auto& child : source.children()) Copy(*child, copy);
    return copy;
  }

  void CopyAllFields() {
    const std::function<Tracked*(Tracked*)> remap = [this](Tracked* target) {
      const auto found = copies_.find(target);
      // A reference to a child of the source becomes one to the copied child. Null and references
      // to things outside the copied tree stay as they are.
      return found == copies_.end() ? target : found->second;
    };
    for (const auto& pair : components_) {
      CopyFields([&](Fields& fields) { pair.first->Bind(fields); }, [&](Fields& fields) { pair.second->Bind(fields); },
                 remap);
    }
  }

 private:
  std::unordered_map<const Tracked*, Tracked*> copies_;
  std::vector<std::pair<Component*, Component*>> components_;
};

struct Templates {
  std::map<std::string, Ref<Object>, std::less<>> byPath;
};

}  // namespace

bool RegisterComponent(std::string_view name, Component::Factory factory) {
  // A name that is taken keeps its first factory, and false comes back.
  return ComponentFactories().emplace(name, factory).second;
}

Object* BuildScene(const std::string& path) {
  Object* scene = BuildTree(path, [](Object&) {});
  // Without objects the screen stays blank, which no one would take for a fault of the file.
  if (scene && scene->Children().empty()) Log::Error("{}: the scene has no children", path);
  return scene;
}

Ref<Object> LoadTemplate(std::string_view path) {
  auto& templates = RunState<Templates>().byPath;
  if (const auto found = templates.find(path); found != templates.end()) return found->second;
  // The root is stored before its fields are bound, so a template that names itself finds it above
  // instead of building without end. A failed expansion stores nothing, and the next call tries
  // again.
  return BuildTree(std::string(path), [&](Object& root) { templates.emplace(path, &root); });
}

Routine ExpandAhead(std::string path) {
  std::deque<std::string> open{std::move(path)};
  std::set<std::string> visited;
  while (!open.empty()) {
    co_await NextFrame();
    const std::string next = std::move(open.front());
    open.pop_front();
    // What fails here fails again where it is needed, and is told of there.
    try {
      std::vector<std::string> includes;
      if (visited.insert(next).second) includes = ReadTemplateSource(next);
      // Dropping visited includes also ends a circle: the file then goes to ExpandedTemplate,
      // which throws.
      std::erase_if(includes, [&](const std::string& include) { return visited.contains(include); });
      if (includes.empty()) {
        ExpandedTemplate(next);
        continue;
      }
      // Each include in a frame of its own, and this one again after them.
      open.push_front(next);
      // Pushed in reverse to keep their order. If A includes B and C, the queue becomes B, C, A; B
      // and C are expanded in their own frames, then A, now visited, from the finished parts.
      for (const std::string& include : includes | std::views::reverse) open.push_front(include);
    } catch (const DataError&) {
    }
  }
}

Routine ReadSceneAhead(std::string scene, std::vector<std::string> namingAssets) {
  const std::string scenePath = "Scenes/" + scene;
  std::deque<std::string> open{scenePath};
  // Each path enters once, so templates that name each other do not circle.
  std::set<std::string> queued{scenePath};
  const auto queueNamedIn = [&](const Json& json) {
    for (std::string& name : TemplatesNamedIn(json)) {
      if (queued.insert(name).second) open.push_back(std::move(name));
    }
  };
  for (const std::string& asset : namingAssets) {
    co_await NextFrame();
    Guarded([&] { queueNamedIn(Assets::ReadJson(asset)); });
  }
  // The front is popped only after the turn, since the body still reads it after waiting; names
  // found on the way join the back.
  for (; !open.empty(); open.pop_front()) {
    Routine expanding = ExpandAhead(open.front());
    co_await expanding;
    try {
      queueNamedIn(ExpandedTemplate(open.front()));
    } catch (const DataError&) {
      continue;
    }
    // The JSON is in the store by now, so this does not read the template's own file again. The
    // scene itself is not a template and is left to its own load.
    if (open.front() != scenePath) LoadTemplate(open.front());
  }
}

Ref<Object> Instantiate(Ref<Object> source, Ref<Object> parent) {
  if (!source) return nullptr;
  World& world = World::Get();
  TreeCopier copier;
  // The copy grows under dormant and is woken last, so its hooks find the fields copied and the
  // final parent in place.
  Object& copy = copier.Copy(*source, world.dormant);
  copier.CopyAllFields();
  World::MoveQuietly(copy, parent ? *parent : world.root);
  World::Wake(copy);
  return &copy;
}
