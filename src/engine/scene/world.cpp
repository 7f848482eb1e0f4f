/*
 * Runs the lives of objects and components frame by frame. OnCreated() puts each component in both
 * update lists, RunHooks() starts and calls those that are live, and Destroy() only queues.
 * EndFrame() then reaps the queue and, if asked, swaps the scene. Reap() runs the last hooks
 * first, looping while they doom more, and then calls Free(), which clears the raw pointers from
 * the lists before it releases memory. The Scenes functions read and set this same World.
 */
#include "engine/scene/world.h"

#include "engine/scene/scenes.h"

World::World() { root.active_ = true; }

Object& World::NewObject(std::string name, Object& parent) {
  Object& object = parent.Adopt(std::unique_ptr<Object>(new Object));
  object.name = std::move(name);
  return object;
}

Component& World::NewComponent(Object& object, Component::Factory factory, bool enabled) {
  Component& component = *object.Attach(factory);
  component.enabled_ = enabled;
  return component;
}

Component& World::NewComponentLike(Object& object, const Component& model) {
  return NewComponent(object, model.factory_, model.enabled_);
}

void World::OnCreated(Component& component) {
  updating_.push_back(&component);
  lateUpdating_.push_back(&component);
}

void World::StartOnce(Component& component) {
  // started_ is set before Start() runs, so a Start() that throws is not tried again. A component
  // that is not live keeps it false and can still start later from RunHooks().
  if (component.live_ && !std::exchange(component.started_, true)) Guarded([&] { component.Start(); });
}

// The lists are walked by index throughout, because hooks append to them.
void World::RunStarts() {
  for (std::size_t i = 0; i < starting_.size(); ++i) StartOnce(*starting_[i]);
  starting_.clear();
}

void World::RunHooks(std::vector<Component*>& list, bool Component::*wanted, void (Component::*hook)()) {
  RunStarts();
  bool anyIdle = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component& component = *list[i];
    StartOnce(component);
    if (!component.live_) continue;
    Guarded([&] { (component.*hook)(); });
    anyIdle |= !(component.*wanted);
  }
  // Erased after the walk, since removing entries inside it would shift the indexes.
  if (anyIdle) std::erase_if(list, [wanted](Component* component) { return !(component->*wanted); });
}

void World::Update() { RunHooks(updating_, &Component::updates_, &Component::Update); }
void World::LateUpdate() { RunHooks(lateUpdating_, &Component::lateUpdates_, &Component::LateUpdate); }

void World::EndFrame() {
  Reap();
  if (!nextScene) return;
  const std::string name = *nextScene;
  Object* scene = BuildScene("Scenes/" + name);
  // The old scene goes only once the new one is built; a failed build drops the request and leaves
  // the old scene in place.
  if (scene) Unload(false);
  // Cleared before sceneLoaded is raised, so that a listener can already ask for the next scene.
  nextScene.reset();
  if (!scene) return;

  sceneName = name;
  for (const Ref<Object> object : scene->Children()) MoveQuietly(*object, root);
  scene->Detach();
  root.RefreshActivity();
  sceneLoaded(name);
  // Before the scene is first drawn, so that no frame shows it half set up.
  RunStarts();
}

void World::DestroyEverything() { Unload(true); }

// Last hooks may create objects, such as singletons; those go too.
void World::Unload(bool persistentToo) {
  unloading = true;
  for (const bool persistent : {false, true}) {
    if (persistent && !persistentToo) break;
    while (true) {
      for (const auto& object : root.children_) {
        // The first pass spares persistent objects; the second takes whatever is left, including
        // plain objects that the hooks of persistent ones made.
        if (persistent || !object->persistent_) doomedObjects.push_back(object.get());
      }
      if (doomedObjects.empty()) break;
      Reap();
    }
  }
  unloading = false;
}

// No memory is freed until every hook has run, so the hooks of things that die together can still reach each other.
void World::Reap() {
  std::vector<Object*> objects;
  std::vector<Component*> components;
  while (!doomedObjects.empty() || !doomedComponents.empty()) {
    for (const Ref<Component> component : std::exchange(doomedComponents, {})) {
      // Two Destroy() calls on one component leave two entries. The second is skipped here, as
      // Free() must find each listed component still in its object.
      if (!component || component->destroyed_) continue;
      components.push_back(component.Get());
      RunLastHooks(*component);
    }
    const std::size_t first = objects.size();
    for (const Ref<Object> object : std::exchange(doomedObjects, {})) {
      if (object) Kill(*object, objects);
    }
    for (std::size_t i = first; i < objects.size(); ++i) {
      for (std::size_t c = 0; c < objects[i]->components_.size(); ++c) RunLastHooks(*objects[i]->components_[c]);
    }
    // A hook may have put something new under a dying object.
    for (const Object* object : objects) {
      for (const auto& child : object->children_) {
        if (!child->dying_) doomedObjects.push_back(child.get());
      }
    }
  }
  if (!objects.empty() || !components.empty()) Free(objects, components);
}

void World::Kill(Object& object, std::vector<Object*>& dead) {
  object.ForEachInTree([&](const Object& member) {
    auto& mortal = const_cast<Object&>(member);
    // With a parent and its child both doomed in one frame, the child is marked with the parent's
    // tree and adds no second entry to the list.
    if (!std::exchange(mortal.dying_, true)) dead.push_back(&mortal);
  });
  object.RefreshActivity();
}

void World::RunLastHooks(Component& component) {
  if (std::exchange(component.destroyed_, true)) return;
  component.StopAllRoutines();
  component.object->Refresh(component);
  if (component.created_) Guarded([&] { component.OnDestroy(); });
}

void World::Free(const std::vector<Object*>& objects, const std::vector<Component*>& components) {
  for (auto* list : {&starting_, &updating_, &lateUpdating_}) {
    std::erase_if(*list, [](Component* component) { return component->destroyed_; });
  }
  // Everything leaves the tree and expires before the first destructor runs.
  std::vector<std::unique_ptr<Tracked>> graveyard;
  for (Component* component : components) {
    auto& siblings = component->object->components_;
    const auto slot = std::ranges::find(siblings, component, &std::unique_ptr<Component>::get);
    component->Expire();
    graveyard.push_back(std::move(*slot));
    siblings.erase(slot);
  }
  for (Object* object : objects) {
    for (const auto& component : object->components_) component->Expire();
    object->Expire();
    // Only the top of a dead tree is detached, as it owns what hangs below it: for a dying parent
    // and child, the graveyard gets just the parent.
    if (!object->parent_->dying_) graveyard.push_back(object->Detach());
  }
}

void Destroy(Ref<Object> object) {
  if (object) World::Get().doomedObjects.push_back(object);
}

void Destroy(Ref<Component> component) {
  if (component) World::Get().doomedComponents.push_back(component);
}

namespace Scenes {
namespace {

// Depth first, an object's own components before its children; the first match wins. An inactive
// object hides its whole branch, but a component's enabled flag is not looked at.
Component* FindBelow(const Object& object, bool (*test)(Component&)) {
  if (!object.ActiveInHierarchy()) return nullptr;
  for (const auto& component : object.components()) {
    if (test(*component)) return component.get();
  }
  for (const auto& child : object.children()) {
    if (Component* found = FindBelow(*child, test)) return found;
  }
  return nullptr;
}

}  // namespace

void Load(std::string name) {
  // A second request in one frame replaces the first. One made by a last hook during an unload is
  // ignored.
  if (!IsUnloading()) World::Get().nextScene = std::move(name);
}
bool IsLoadPending() { return World::Get().nextScene.has_value(); }
bool IsUnloading() { return World::Get().unloading; }
const std::string& ActiveName() { return World::Get().sceneName; }
Event<const std::string&>& OnLoaded() { return World::Get().sceneLoaded; }
const Object& Root() { return World::Get().root; }
Component* FindComponent(bool (*test)(Component&)) { return FindBelow(Root(), test); }

}  // namespace Scenes
