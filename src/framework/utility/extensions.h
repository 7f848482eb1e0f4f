#pragma once

#include <vector>

#include "engine/engine.h"

namespace ListExtention {

// Removes items from the end until `length` are left, and tells `cbFun` of each.
template <class T, class Function = void (*)(T)>
void Clamp(
    std::vector<T>& list, int length, Function cbFun = [](T) {}) {
  while (std::ssize(list) > std::max(length, 0)) {
    T last = std::move(list.back());
    list.pop_back();
    cbFun(std::move(last));
  }
}

template <class T>
void ExtendTo(std::vector<T>& list, int length) {
  if (std::ssize(list) < length) list.resize(length);
}

}  // namespace ListExtention

namespace ComponentExtention {
template <class T>
Ref<T> GetOrAddComponent(Ref<Object> object) {
  return object->GetOrAdd<T>();
}
}  // namespace ComponentExtention

namespace VectorExtention {
inline Vec2 RotateZ(Vec2 v, float a) { return Rotated(v, a); }
}  // namespace VectorExtention
