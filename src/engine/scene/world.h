#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/system/run_state.h"

// The engine's own view of all objects: it owns them, runs their hooks and ends their lives. Game code uses scenes.h.
class World {
 public:
  static World& Get() { return RunState<World>(); }
  World();

  void RunStarts();
  void Update();
  void LateUpdate();
  // Carries out the destruction and the scene change that the frame asked for.
  void EndFrame();
  void DestroyEverything();

  // Trees are built under `dormant`, where no hook runs, and then moved to their place.
  static Object& NewObject(std::string name, Object& parent);
  static Component& NewComponent(Object& object, Component::Factory factory, bool enabled);
  static Component& NewComponentLike(Object& object, const Component& model);
  static void SetActiveQuietly(Object& object, bool active) { object.activeSelf_ = active; }
  static void MoveQuietly(Object& object, Object& parent) { parent.Adopt(object.Detach()); }
  static void Wake(Object& object) { object.RefreshActivity(); }

  void OnCreated(Component& component);
  void OnFirstEnabled(Component& component) { starting_.push_back(&component); }

  Object root, dormant;
  std::vector<Ref<Object>> doomedObjects;
  std::vector<Ref<Component>> doomedComponents;
  std::optional<std::string> nextScene;
  std::string sceneName;
  bool unloading = false;
  Event<const std::string&> sceneLoaded;

 private:
  void StartOnce(Component& component);
  void RunHooks(std::vector<Component*>& list, bool Component::*wanted, void (Component::*hook)());
  void Unload(bool persistentToo);
  void Reap();
  void Kill(Object& object, std::vector<Object*>& dead);
  static void RunLastHooks(Component& component);
  void Free(const std::vector<Object*>& objects, const std::vector<Component*>& components);

  std::vector<Component*> starting_, updating_, lateUpdating_;
};

// Builds the objects of a scene asset, dormant, and returns their common parent; null when it cannot be read.
Object* BuildScene(const std::string& path);
