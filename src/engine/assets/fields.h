#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/values.h"
#include "engine/scene/ref.h"

class Fields;
class Object;

// A plain record lists its fields in `void Bind(Fields& fields)`, in the order in which they are stored.
template <class T>
concept Record = requires(T& record, Fields& fields) {
  record.Bind(fields);
};

// What a control passes to the operation that it is bound to.
struct Argument {
  float number = 0;
  std::string text;

  operator bool() const { return number != 0; }
  operator int() const { return static_cast<int>(number); }
  operator float() const { return number; }
  operator const std::string&() const { return text; }
};

// The classes that may stand in a `std::unique_ptr<Base>` field, chosen by the record's "class" key.
template <class Base>
auto& Kinds() {
  static std::map<std::string, std::unique_ptr<Base> (*)(), std::less<>> kinds;
  return kinds;
}
#define REGISTER_KIND(Base, Class)       \
  static const bool kRegistered##Class = \
      Kinds<Base>().emplace(#Class, []() -> std::unique_ptr<Base> { return std::make_unique<Class>(); }).second

// Walks a class's one list of fields: to load them, to save them, to copy them or to look up an operation.
//
// A field is a value (values.h), a record, a Ref to an object or component, or a vector, deque, array, optional,
// shared_ptr or unique_ptr of those.
class Fields {
 public:
  template <class T>
  void operator()(std::string_view key, T& value) {
    if (!EnterKey(key)) return;
    Visit(value);
    Leave();
  }

  // Offers an operation to buttons and other controls. It takes nothing, or one bool, int, float or string.
  template <class F>
  void Operation(std::string_view name, F function) {
    if (name != wanted_) return;
    if constexpr (std::is_invocable_v<F>) {
      found_ = [function](const Argument&) { function(); };
    } else {
      found_ = function;
    }
  }
  template <class T, class Base, class... Args>
  void Operation(std::string_view name, T* self, void (Base::*method)(Args...)) {
    Operation(name, [self, method](Args... args) { (self->*method)(args...); });
  }

  // True while fields are being read from JSON: the moment for a Bind to check them and throw DataError.
  virtual bool Loading() const { return false; }

  template <class T>
  void Visit(T& value) {
    if constexpr (Record<T>) {
      BeginRecord();
      value.Bind(*this);
      EndRecord();
    } else {
      VisitValue(&value, kValueType<T>);
    }
  }
  template <class T>
  void Visit(std::vector<T>& list) {
    VisitList(list);
  }
  void Visit(std::vector<bool>& list);
  template <class T>
  void Visit(std::deque<T>& list) {
    VisitList(list);
  }
  template <class T, std::size_t kSize>
  void Visit(std::array<T, kSize>& list) {
    if (BeginList(kSize) != kSize) throw DataError("expected " + std::to_string(kSize) + " entries");
    VisitItems(list);
  }
  template <class T>
  void Visit(std::optional<T>& slot) {
    if (!Present(slot.has_value())) return slot.reset();
    Visit(slot ? *slot : slot.emplace());
  }
  template <class T>
  void Visit(std::shared_ptr<T>& slot) {
    VisitOwned(slot);
  }
  template <class T>
  void Visit(std::unique_ptr<T>& slot) {
    VisitOwned(slot);
  }
  template <class T>
  void Visit(Ref<T>& ref) {
    Tracked* target = ref.Get();
    VisitReference(target, typeid(T), [](Tracked* candidate) { return dynamic_cast<T*>(candidate) != nullptr; });
    ref = static_cast<T*>(target);
  }

 protected:
  struct ValueType {
    void (*read)(const Json& json, void* value);
    void (*write)(std::string& out, const void* value);
    void (*copy)(const void* from, void* to);
  };
  using TypeTest = bool (*)(Tracked*);

  ~Fields() = default;

  virtual bool EnterKey(std::string_view) { return true; }
  virtual void EnterItem(std::size_t) {}
  virtual void Leave() {}
  virtual void BeginRecord() {}
  virtual void EndRecord() {}
  // These two are told how the field is and answer how it is to be.
  virtual std::size_t BeginList(std::size_t size) { return size; }
  virtual bool Present(bool present) { return present; }
  virtual void EndList() {}
  virtual void VisitValue(void*, const ValueType&) {}
  virtual void VisitReference(Tracked*&, const std::type_info&, TypeTest) {}

  std::string_view wanted_;
  std::function<void(const Argument&)> found_;

 private:
  template <class T>
  static constexpr ValueType kValueType = {
      [](const Json& json, void* value) { ReadValue(json, *static_cast<T*>(value)); },
      [](std::string& out, const void* value) {
        if constexpr (!std::is_pointer_v<T> && requires(const T& typed) { WriteValue(out, typed); }) {
          WriteValue(out, *static_cast<const T*>(value));
        } else {
          throw DataError("this kind of field cannot be saved");
        }
      },
      [](const void* from, void* to) { *static_cast<T*>(to) = *static_cast<const T*>(from); }};

  template <class List>
  void VisitList(List& list) {
    if (Loading()) list.clear();
    list.resize(BeginList(list.size()));
    VisitItems(list);
  }

  template <class List>
  void VisitItems(List& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      EnterItem(i);
      Visit(list[i]);
      Leave();
    }
    EndList();
  }

  template <class Pointer>
  void VisitOwned(Pointer& slot) {
    using T = typename Pointer::element_type;
    if (!Present(slot != nullptr)) return slot.reset();
    BeginRecord();
    if (std::string kind; std::is_polymorphic_v<T> && Loading()) {
      (*this)("class", kind);
      if (const auto found = Kinds<T>().find(kind); found != Kinds<T>().end()) {
        slot = found->second();
      } else if (!kind.empty()) {
        throw DataError("unknown class \"" + kind + "\"");
      }
    }
    if constexpr (std::is_default_constructible_v<T>) {
      if (!slot) slot = std::make_unique<T>();
    }
    if (!slot) throw DataError("no \"class\" is given");
    slot->Bind(*this);
    EndRecord();
  }
};
