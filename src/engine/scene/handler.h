#pragma once

#include <string>

#include "engine/scene/object.h"

// A field that names an operation: "Operation" of a component on the control's object or the nearest one above it,
// or "object.Operation". Components offer operations in Bind.
struct Handler {
  std::string name;

  // Does nothing when no name is set; logs an error when nothing offers the operation.
  void Invoke(const Object& from, const Argument& argument = {}) const;
  bool Resolves(const Object& from) const;
};

inline void ReadValue(const Json& json, Handler& handler) { ReadValue(json, handler.name); }

// The object that a reference in a template means: see docs/assets.md.
Ref<Object> ResolveName(const Object& from, std::string_view name);
