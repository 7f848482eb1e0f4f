#pragma once

#include <string>
#include <string_view>

#include "engine/scene/event.h"
#include "engine/scene/object.h"

// One scene is loaded at a time, from "Scenes/" followed by its name.
namespace Scenes {

// Replaces the scene at the end of this frame. Of several requests in one frame the last holds.
void Load(std::string name);
bool IsLoadPending();
// True while the hooks of a dying scene run, also at shutdown: the time to open nothing new.
bool IsUnloading();
const std::string& ActiveName();
// Raised after the new scene's enable hooks and before its start hooks.
Event<const std::string&>& OnLoaded();

// The unnamed parent of all root objects.
const Object& Root();
// The first active component that passes the test, in hierarchy order.
Component* FindComponent(bool (*test)(Component&));

}  // namespace Scenes

// The first T on an active object.
template <class T>
Ref<T> FindInScene() {
  return static_cast<T*>(Scenes::FindComponent([](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }));
}

// Templates are object trees that never come to life themselves; they are read once a run and copied.
// A missing one logs an error and gives null. Ask Assets::Exists first where it is normal to lack one.
Ref<Object> LoadTemplate(std::string_view path);

template <class T>
Ref<T> LoadTemplate(std::string_view path) {
  const Ref<Object> root = LoadTemplate(path);
  const Ref<T> component = root ? root->Get<T>() : nullptr;
  if (root && !component) Log::Error("{}: the root lacks the component that the game needs", path);
  return component;
}

// Parses a template or scene and what it includes, one file a frame, and expands it as LoadTemplate would.
Routine ExpandAhead(std::string path);
// Reads a scene ahead of its load, one file a frame: its JSON with what it includes, then the templates that it or the
// given assets name, and those that these name, built as LoadTemplate builds them. Loading the scene then parses and
// builds none of them again.
Routine ReadSceneAhead(std::string scene, std::vector<std::string> namingAssets);

// Copies a template or a scene object, with its local placement, and with references inside it pointing into the copy.
// The creation and enable hooks of an active copy run before this returns. Null gives null.
Ref<Object> Instantiate(Ref<Object> source, Ref<Object> parent = nullptr);
inline Ref<Object> Instantiate(std::string_view path, Ref<Object> parent = nullptr) {
  return Instantiate(LoadTemplate(path), parent);
}

// Copies the component's object and returns the copy's component.
template <std::derived_from<Component> T>
Ref<T> Instantiate(Ref<T> source, Ref<Object> parent = nullptr) {
  return source ? Instantiate(source->object, parent)->template Get<T>() : nullptr;
}
