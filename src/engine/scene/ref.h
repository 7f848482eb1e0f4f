#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

// Names one lifetime. Slots are reused, generations are not, so a stale handle never comes back to life.
struct Handle {
  std::uint32_t slot = 0, generation = 0;

  bool Alive() const { return slot != 0 && generations[slot] == generation; }
  bool operator==(const Handle&) const = default;

 private:
  friend class Tracked;
  static inline const std::uint32_t* generations = nullptr;
};

// Whatever a Ref can point at and whatever can own a callback: objects, components, and any class that derives from it.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked();

  Handle handle() const { return handle_; }

 protected:
  // Ends the lifetime ahead of the destructor: every Ref to this goes null.
  void Expire();

 private:
  Handle handle_;
};

[[noreturn]] void ThrowDeadRef(const std::type_info& type);

// A weak pointer that tests false once its target is destroyed, and throws if it is used then.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(U* target)
      : target_(target), handle_(target ? target->handle() : Handle{}) {}
  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
      : target_(other.Get()), handle_(other.handle()) {}

  // The target, or null.
  T* Get() const { return handle_.Alive() ? target_ : nullptr; }
  T* operator->() const {
    if (!handle_.Alive()) ThrowDeadRef(typeid(T*));
    return target_;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return handle_.Alive(); }

  // The target as a U, or null when it is none.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Get());
  }

  Handle handle() const { return handle_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  T* target_ = nullptr;
  Handle handle_;
};

// The thing whose death cancels a callback, tween or delayed call. Pass `this` or a Ref.
class Owner {
 public:
  Owner() = default;
  Owner(const Tracked* owner) : handle_(owner ? owner->handle() : Handle{}) {}
  template <class T>
  Owner(const Ref<T>& owner) : handle_(owner.handle()) {}

  bool Alive() const { return handle_.Alive(); }
  bool operator==(const Owner&) const = default;

 private:
  Handle handle_;
};
