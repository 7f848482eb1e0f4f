/*
 * Keeps the scene tree: which object owns which, what is active, when component hooks run and
 * where things lie. active_ and live_ hold the result of the last refresh, and enable and disable
 * hooks run when a refresh finds live_ changed. Create, SetActive and SetParent go through
 * RefreshActivity, which collects the components concerned with MarkActivity, then calls
 * CreateOnce and Refresh on them. World poses are not stored but worked out up the parent chain on
 * each call.
 */
#include "engine/scene/object.h"

#include <deque>

#include "engine/scene/world.h"

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  object->Refresh(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
  if (destroyed_ || !object->ActiveInHierarchy()) {
    Log::Debug("no routine starts on the inactive {}", object->Path());
    return RoutineId::None;
  }
  // Set before Start, since the routine runs to its first wait in there and may already stop all
  // routines or deactivate its object.
  hasRoutines_ = true;
  return Routines::Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  if (std::exchange(hasRoutines_, false)) Routines::StopAll(*this);
}

Ref<Object> Object::Create(std::string name, Ref<Object> parent) {
  Object& object = World::NewObject(std::move(name), parent ? *parent : World::Get().root);
  object.RefreshActivity();
  return &object;
}

Component* Object::Attach(Component::Factory factory) {
  Component* component = components_.emplace_back(factory()).get();
  component->object = this;
  component->factory_ = factory;
  return component;
}

void Object::SetActive(bool active) {
  if (std::exchange(activeSelf_, active) != active) RefreshActivity();
}

// The flags of the whole subtree change before any hook runs, and all its creation hooks run before any enable hook.
void Object::RefreshActivity() {
  std::vector<Component*> affected;
  if (parent_) {
    MarkActivity(affected);
  } else {
    for (const auto& child : children_) child->MarkActivity(affected);
  }
  for (Component* component : affected) {
    if (!component->object->active_) component->StopAllRoutines();
    component->object->CreateOnce(*component);
  }
  // Refresh reads the flags afresh, so a component that an earlier hook switched off gets no
  // OnEnable here.
  for (Component* component : affected) component->object->Refresh(*component);
}

void Object::MarkActivity(std::vector<Component*>& affected) {
  const bool active = activeSelf_ && !dying_ && parent_->active_;
  // An unchanged flag ends the walk, because it is all that the objects below take from above.
  // Switching on a child of an inactive parent thus affects nothing yet.
  if (std::exchange(active_, active) == active) return;
  for (const auto& component : components_) affected.push_back(component.get());
  for (const auto& child : children_) child->MarkActivity(affected);
}

void Object::CreateOnce(Component& component) {
  if (!active_ || component.destroyed_ || std::exchange(component.created_, true)) return;
  World::Get().OnCreated(component);
  Guarded([&] { component.OnCreate(); });
}

void Object::Refresh(Component& component) {
  CreateOnce(component);
  const bool live = active_ && component.enabled_ && !component.destroyed_;
  // live_ changes before the hook runs, so an OnEnable that calls SetEnabled(true) is not run
  // again. A disabled component on an active object gets OnCreate but stops here, as live stays
  // false.
  if (std::exchange(component.live_, live) == live) return;
  if (live && !component.started_) World::Get().OnFirstEnabled(component);
  Guarded([&] { live ? component.OnEnable() : component.OnDisable(); });
}

Ref<Object> Object::Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }

// Hands ownership to the caller, who must pass it on to Adopt, or the object dies with the
// returned pointer. The root has no parent and cannot be detached.
std::unique_ptr<Object> Object::Detach() {
  auto& siblings = parent_->children_;
  const auto slot = siblings.begin() + SiblingIndex();
  std::unique_ptr<Object> self = std::move(*slot);
  siblings.erase(slot);
  parent_ = nullptr;
  return self;
}

Object& Object::Adopt(std::unique_ptr<Object> child) {
  child->parent_ = this;
  return *children_.emplace_back(std::move(child));
}

void Object::SetParent(Ref<Object> parent, bool keepWorldPose) {
  Object& target = parent ? *parent : World::Get().root;
  if (&target == parent_) return;
  if (target.IsWithin(*this)) throw std::logic_error(Path() + " cannot go under itself");
  // Read while the old parent still holds, as all three depend on it.
  const Vec2 worldPosition = WorldPosition(), worldScale = WorldScale();
  const float worldRotation = WorldRotation();
  target.Adopt(Detach());
  if (keepWorldPose) {
    const Vec2 outer = target.WorldScale();
    // A world scale of 2 under an outer scale of 4 gives 0.5. An outer scale of zero on either
    // axis leaves scale as it was.
    if (outer.x != 0 && outer.y != 0) scale = worldScale / outer;
    SetWorldRotation(worldRotation);
    SetWorldPosition(worldPosition);
  }
  RefreshActivity();
}

std::vector<Ref<Object>> Object::Children() const {
  std::vector<Ref<Object>> children;
  for (const auto& child : children_) children.push_back(child.get());
  return children;
}

int Object::SiblingIndex() const {
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  Object& parent = *parent_;
  parent.Adopt(Detach());
  auto& siblings = parent.children_;
  // Adopt has put the object last; the rotation moves it to its place and shifts the later ones by
  // one. Moving a to 2 in a b c d gives b c d a, then b c a d. The clamp also serves
  // SetAsLastSibling, whose index is one too high.
  std::rotate(siblings.begin() + std::clamp(index, 0, parent.ChildCount() - 1), siblings.end() - 1, siblings.end());
}

void Object::SetAsLastSibling() { SetSiblingIndex(parent_->ChildCount()); }

Ref<Object> Object::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  // Breadth first, so that a nearer match wins. For "a/b", an a without a b below it does not end
  // the search; the next a is tried.
  for (std::deque<const Object*> open{this}; !open.empty(); open.pop_front()) {
    for (const auto& child : open.front()->children_) {
      open.push_back(child.get());
      if (child->name != first) continue;
      if (slash == path.npos) return child.get();
      if (const Ref<Object> found = child->Find(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

bool Object::IsWithin(const Object& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

std::string Object::Path() const { return Parent() ? parent_->Path() + "/" + name : name; }

// With equal anchors the parent's size counts for nothing, which saves the climb. Between anchors
// 0 and 1, a size of -20 in a parent 200 wide gives 180.
Rect Object::LocalRect() const { return RectIn(anchorMin == anchorMax ? Rect{} : ParentRect()); }
Vec2 Object::LocalPosition() const { return AnchorIn(ParentRect()) + position; }
void Object::SetLocalPosition(Vec2 local) { position = local - AnchorIn(ParentRect()); }
void Object::SetWorldPosition(Vec2 world) { SetLocalPosition(parent_->ToLocal(world)); }
float Object::WorldRotation() const { return parent_ ? parent_->WorldRotation() + rotation : 0; }
void Object::SetWorldRotation(float degrees) { rotation = degrees - parent_->WorldRotation(); }
Vec2 Object::WorldScale() const { return parent_ ? parent_->WorldScale() * scale : Vec2(1); }
Affine Object::WorldMatrix() const { return parent_ ? parent_->WorldMatrix() * MatrixIn(ParentRect()) : Affine{}; }

void Object::ResetPose() {
  SetLocalPosition(Vec2(0));
  rotation = 0;
  scale = Vec2(1);
}
