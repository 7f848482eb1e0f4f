#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeinfo>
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

// Where a callback comes from: the function, the method or the lambda expression, whatever it captured.
class CallbackSource {
 public:
  CallbackSource() = default;
  // Functions and methods are told apart by their address, lambdas by their expression alone.
  template <class T>
  static CallbackSource Of(const T& value) {
    CallbackSource source;
    source.type_ = &typeid(T);
    if constexpr (std::is_pointer_v<T> || std::is_member_function_pointer_v<T>) {
      static_assert(sizeof(T) <= sizeof(source.address_));
      std::memcpy(source.address_.data(), &value, sizeof(T));
    }
    return source;
  }

  explicit operator bool() const { return type_ != nullptr; }
  // One of unknown source is like no other, itself included.
  bool operator==(const CallbackSource& other) const {
    return type_ && other.type_ && *type_ == *other.type_ && address_ == other.address_;
  }

 private:
  const std::type_info* type_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> address_{};
};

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
      : function_(static_cast<void (*)(Args...)>(function)),
        source_(CallbackSource::Of(static_cast<void (*)(Args...)>(function))) {}
  template <class F>
  Callback(Unowned<F> unowned) {
    TakeIdentity(unowned.function);
    function_ = std::move(unowned.function);
  }
  template <std::invocable<Args...> F>
  requires(!std::is_member_pointer_v<F>) Callback(Owner owner, F function) : owner_(owner) {
    TakeIdentity(function);
    identityOwner_ = owner;
    function_ = std::move(function);
  }
  template <class T, class Base>
  Callback(T* owner, void (Base::*method)(Args...))
      : owner_(owner),
        function_([owner, method](Args... args) { (owner->*method)(args...); }),
        identityOwner_(owner_),
        source_(CallbackSource::Of(method)) {}

  explicit operator bool() const { return function_ && (!owner_ || owner_->Alive()); }

  void operator()(Args... args) const {
    // Calls a copy, since the function may well replace the callback that holds it.
    if (*this) std::function<void(Args...)>{function_}(args...);
  }

  // Empties the slot and returns what it held; call a one-shot as `slot.Take()()`, for it may set the next one.
  Callback Take() { return std::exchange(*this, Callback()); }
  bool OwnedBy(Owner owner) const { return owner_ == owner; }
  // The same owner and the same source, for a queue that should run a request once however often it is made.
  bool IsSame(const Callback& other) const {
    return source_ == other.source_ && identityOwner_ == other.identityOwner_;
  }
  // A callback that runs `function` in this one's stead, usually to add a step around it, and counts as this one.
  template <std::invocable<Args...> F>
  Callback Wrap(F function) const {
    Callback wrapped = Unowned{std::move(function)};
    wrapped.identityOwner_ = identityOwner_;
    wrapped.source_ = source_;
    return wrapped;
  }

 private:
  // A callback passed on keeps its identity; a function of unknown kind gets none.
  template <class F>
  void TakeIdentity(const F& function) {
    if constexpr (std::is_same_v<F, Callback>) {
      identityOwner_ = function.identityOwner_;
      source_ = function.source_;
    } else if constexpr (!std::is_same_v<F, std::function<void(Args...)>>) {
      source_ = CallbackSource::Of(function);
    }
  }

  std::optional<Owner> owner_;
  std::function<void(Args...)> function_;
  std::optional<Owner> identityOwner_;
  CallbackSource source_;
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
