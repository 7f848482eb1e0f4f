/*
 * Turns the name held in a control's field into a call on a component. Invoke and Resolves share
 * FindOperation, which picks the objects to search, through ResolveName when the name holds a dot,
 * and lets an OperationFinder visit their components through Bind. Nothing is cached, so each call
 * searches the tree as it stands.
 */
#include "engine/scene/handler.h"

namespace {

using BoundOperation = std::function<void(const Argument&)>;

class OperationFinder final : public Fields {
 public:
  explicit OperationFinder(std::string_view name) { wanted_ = name; }

  BoundOperation On(const Object& object) {
    for (const auto& component : object.components()) {
      if (!found_) component->Bind(*this);
    }
    return found_;
  }

 private:
  bool EnterKey(std::string_view) override { return false; }
};

BoundOperation FindOperation(const Object& from, std::string_view name) {
  // The last dot splits, so "Panel/Title.Show" asks Panel/Title for Show, and no object above it
  // is tried.
  if (const std::size_t dot = name.rfind('.'); dot != name.npos) {
    const Ref<Object> target = ResolveName(from, name.substr(0, dot));
    return target ? OperationFinder(name.substr(dot + 1)).On(*target) : nullptr;
  }
  for (const Object* object = &from; object; object = object->Parent().Get()) {
    if (BoundOperation operation = OperationFinder(name).On(*object)) return operation;
  }
  return nullptr;
}

}  // namespace

void Handler::Invoke(const Object& from, const Argument& argument) const {
  if (name.empty()) return;
  if (const BoundOperation operation = FindOperation(from, name)) return operation(argument);
  Log::Error("{}: nothing offers the operation \"{}\"", from.Path(), name);
}

bool Handler::Resolves(const Object& from) const { return name.empty() || FindOperation(from, name); }

Ref<Object> ResolveName(const Object& from, std::string_view name) {
  if (name == "..") return from.Parent();
  const std::size_t slash = name.find('/');
  for (Ref<Object> scope = const_cast<Object*>(&from); scope; scope = scope->Parent()) {
    if (name == "." || scope->name == name) return scope;
    if (const Ref<Object> found = scope->Find(name)) return found;
    // A path may start with the scope's own name: from an object a, "a/b" becomes a search for b
    // below it. A name without a slash never gets past here, since an equal one has returned
    // above.
    if (scope->name != name.substr(0, slash)) continue;
    if (const Ref<Object> found = scope->Find(name.substr(slash + 1))) return found;
  }
  return nullptr;
}
