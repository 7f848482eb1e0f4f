#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/system/log.h"

template <class Function>
struct Unowned {
  Function function;
};
// Marks a lambda whose captures keep themselves safe (values, Refs, other callbacks) and so needs no owner.
template <class Function>
Unowned(Function) -> Unowned<Function>;

// A function to call later. Calling it does nothing when it is empty or its owner is gone.
//   Action a = {this, [this] { Close(); }};   Action b = {this, &Popup::Close};   Action c = Unowned{[ref] { ... }};
// A lambda that captures does not convert without one of these: that is how dangling `this` gets caught.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  template <class F>
  requires std::is_convertible_v<F, void (*)(Args...)> Callback(F function)
      : function_(static_cast<void (*)(Args...)>(function)) {}
  template <class F>
  Callback(Unowned<F> unowned) : function_(std::move(unowned.function)) {}
  template <std::invocable<Args...> F>
  requires(!std::is_member_pointer_v<F>) Callback(Owner owner, F function)
      : owner_(owner), function_(std::move(function)) {}
  template <class T, class Base>
  Callback(T* owner, void (Base::*method)(Args...))
      : owner_(owner), function_([owner, method](Args... args) { (owner->*method)(args...); }) {}

  explicit operator bool() const { return function_ && (!owner_ || owner_->Alive()); }

  void operator()(Args... args) const {
    // Calls a copy, since the function may well replace the callback that holds it.
    if (*this) std::function<void(Args...)>{function_}(args...);
  }

  // Empties the slot and returns what it held; call a one-shot as `slot.Take()()`, for it may set the next one.
  Callback Take() { return std::exchange(*this, Callback()); }
  bool OwnedBy(Owner owner) const { return owner_ == owner; }
  // Only plain functions can be told to be the same; closures never are.
  bool IsSameFunction(const Callback& other) const {
    using Plain = void (*)(Args...);
    const Plain *mine = function_.template target<Plain>(), *theirs = other.function_.template target<Plain>();
    return mine && theirs && *mine == *theirs;
  }

 private:
  std::optional<Owner> owner_;
  std::function<void(Args...)> function_;
};

using Action = Callback<>;

// A multicast callback. Subscribers are called in the order they were added and drop out when their owner dies.
template <class... Args>
class Event {
 public:
  void Add(Callback<Args...> callback) {
    std::erase_if(callbacks_, [](const auto& old) { return !old; });
    callbacks_.push_back(std::move(callback));
  }
  template <class O, class F>
  void Add(O owner, F function) {
    Add(Callback<Args...>(owner, std::move(function)));
  }
  // Removes every subscription of this owner.
  void Remove(Owner owner) {
    std::erase_if(callbacks_, [owner](const auto& callback) { return callback.OwnedBy(owner); });
  }
  void Clear() { callbacks_.clear(); }
  int Count() const {
    return static_cast<int>(std::ranges::count_if(callbacks_, [](const auto& callback) { return bool(callback); }));
  }

  // Runs over a copy: subscribers may come and go meanwhile, and the event itself may be destroyed.
  void operator()(Args... args) const {
    for (const auto& callback : std::vector(callbacks_)) Guarded([&] { callback(args...); });
  }
  // Empties the event and returns what it held, for subscriptions that last one raise.
  Event Take() { return std::exchange(*this, Event()); }

 private:
  std::vector<Callback<Args...>> callbacks_;
};
