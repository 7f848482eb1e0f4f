#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/math/geometry.h"
#include "engine/scene/ref.h"
#include "engine/timing/routine.h"

class Object;
struct DrawState;
class Renderer;

// One behaviour of a scene object. Register a class with REGISTER_COMPONENT in its source file to use it in templates.
class Component : public Tracked {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The object that carries this component; set before any field is bound or hook runs.
  Ref<Object> object;

  // Lists the fields that templates set and copies take over, and the operations that controls can call.
  virtual void Bind(Fields&) {}

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool ActiveAndEnabled() const { return live_; }

  // Runs the routine to its first wait. It dies for good when the object is deactivated, and does not start on an
  // inactive one.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id) { Routines::Stop(id); }
  void StopAllRoutines();

  // Lets the component change how everything on and below its object is sorted, faded, clipped and hit.
  virtual void Shape(DrawState&) const {}
  virtual Renderer* AsRenderer() { return nullptr; }

 protected:
  // Once, at the object's first activation, with all fields bound.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before the first update.
  virtual void Start() {}
  virtual void OnDisable() {}
  // Only if OnCreate has run. Refs to what dies in the same frame still hold here.
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class World;

  // Override these two freely. The defaults take the component off the frame's lists, so idle ones cost nothing.
  virtual void Update() { updates_ = false; }
  virtual void LateUpdate() { lateUpdates_ = false; }

  Factory factory_ = nullptr;
  bool enabled_ = true, live_ = false, created_ = false, started_ = false, destroyed_ = false;
  bool updates_ = true, lateUpdates_ = true, hasRoutines_ = false;
};

template <class T>
std::unique_ptr<Component> MakeComponent() {
  return std::make_unique<T>();
}
bool RegisterComponent(std::string_view name, Component::Factory factory);
#define REGISTER_COMPONENT(Class) static const bool kRegistered##Class = RegisterComponent(#Class, MakeComponent<Class>)

// Where an object is within its parent. Every object has a rectangle, which is empty unless it is given a size.
struct Placement {
  Vec2 position{0};  // of the pivot, from the anchor point
  float rotation = 0;
  Vec2 scale{1};
  Vec2 size{0};  // added to the span between the anchors
  Vec2 pivot{0.5f};
  Vec2 anchorMin{0.5f}, anchorMax{0.5f};  // fractions of the parent's rectangle

  Rect RectIn(const Rect& parent) const {
    const Vec2 extent = size + parent.Size() * (anchorMax - anchorMin);
    return {-extent * pivot, extent * (1.f - pivot)};
  }
  Vec2 AnchorIn(const Rect& parent) const { return parent.At(anchorMin + (anchorMax - anchorMin) * pivot); }
  Affine MatrixIn(const Rect& parent) const { return Affine::Pose(AnchorIn(parent) + position, rotation, scale); }
};

// A node of the scene: a name, a placement, components and children. The scene owns it; hold it by Ref.
class Object final : public Tracked, public Placement {
 public:
  // A new, active, empty object.
  static Ref<Object> Create(std::string name, Ref<Object> parent = nullptr);

  std::string name;
  // The placement that the template gave; clips play relative to it.
  Placement rest;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return active_; }
  // Runs the creation, enable or disable hooks of everything that it affects before it returns.
  void SetActive(bool active);
  // Keeps a root object, and all below it, when the scene changes.
  void KeepAcrossScenes() { persistent_ = true; }

  // Null at the scene root.
  Ref<Object> Parent() const;
  void SetParent(Ref<Object> parent, bool keepWorldPose = true);
  std::vector<Ref<Object>> Children() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Ref<Object> Child(int index) const { return children_.at(index).get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // The nearest object of that name below this one, active or not; "a/b" is a b somewhere below an a.
  Ref<Object> Find(std::string_view path) const;
  bool IsWithin(const Object& ancestor) const;
  std::string Path() const;

  // The rectangle, in the object's own space.
  Rect LocalRect() const;
  // The pivot in the parent's space. It is `position` unless the anchor lies off the parent's pivot.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 local);
  Vec2 WorldPosition() const { return WorldMatrix().origin; }
  void SetWorldPosition(Vec2 world);
  float WorldRotation() const;
  void SetWorldRotation(float degrees);
  Vec2 WorldScale() const;
  Affine WorldMatrix() const;
  Vec2 ToWorld(Vec2 local) const { return WorldMatrix() * local; }
  Vec2 ToLocal(Vec2 world) const { return WorldMatrix().Inverse() * world; }
  // Local position zero, no rotation, scale one.
  void ResetPose();

  template <class T>
  Ref<T> Add() {
    auto* component = static_cast<T*>(Attach(MakeComponent<T>));
    Refresh(*component);
    return component;
  }
  template <class T>
  Ref<T> Get() const {
    for (const auto& component : components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
  }
  template <class T>
  Ref<T> GetOrAdd() {
    const Ref<T> found = Get<T>();
    return found ? found : Add<T>();
  }
  // The first T on this object or below it, depth first, inactive objects included.
  template <class T>
  Ref<T> GetInChildren() const {
    Ref<T> found = Get<T>();
    for (std::size_t i = 0; !found && i < children_.size(); ++i) found = children_[i]->GetInChildren<T>();
    return found;
  }
  template <class T>
  std::vector<Ref<T>> GetAllInChildren() const {
    std::vector<Ref<T>> all;
    ForEachInTree([&](const Object& object) {
      for (const auto& component : object.components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) all.push_back(match);
      }
    });
    return all;
  }
  // The first T on this object or above it.
  template <class T>
  Ref<T> GetInParent() const {
    const Ref<T> found = Get<T>();
    return found || !parent_ ? found : parent_->GetInParent<T>();
  }

  // For walks that run no game code: neither list may change meanwhile.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  template <class Function>
  void ForEachInTree(const Function& function) const {
    function(*this);
    for (const auto& child : children_) child->ForEachInTree(function);
  }

 private:
  friend class Component;
  friend class World;

  Object() = default;

  Component* Attach(Component::Factory factory);
  std::unique_ptr<Object> Detach();
  Object& Adopt(std::unique_ptr<Object> child);
  Rect ParentRect() const { return parent_ ? parent_->LocalRect() : Rect{}; }
  void RefreshActivity();
  void MarkActivity(std::vector<Component*>& affected);
  void CreateOnce(Component& component);
  void Refresh(Component& component);

  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true, active_ = false, persistent_ = false, dying_ = false;
};

// Destroys an object with all below it, or one component, at the end of the frame. Null is fine.
void Destroy(Ref<Object> object);
void Destroy(Ref<Component> component);
