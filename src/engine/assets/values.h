#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/json.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/geometry.h"

// How single values are read from JSON and written as JSON text. A type becomes a field type by adding a ReadValue,
// and a WriteValue if it is ever saved. Reading throws DataError on the wrong type, a number out of range or a fraction
// for a whole number.

void ReadValue(const Json& json, bool& value);
void ReadValue(const Json& json, int& value);
void ReadValue(const Json& json, std::int64_t& value);
void ReadValue(const Json& json, float& value);
void ReadValue(const Json& json, double& value);
void ReadValue(const Json& json, std::string& value);
void ReadValue(const Json& json, Vec2& value);  // [x, y], {"x": x, "y": y}, or one number for both
void ReadValue(const Json& json, Vec2Int& value);
void ReadValue(const Json& json, Color& value);
void ReadValue(const Json& json, Ease& value);
void ReadValue(const Json& json, Curve& value);

void WriteValue(std::string& out, bool value);
void WriteValue(std::string& out, int value);
void WriteValue(std::string& out, std::int64_t value);
void WriteValue(std::string& out, float value);
void WriteValue(std::string& out, double value);
void WriteValue(std::string& out, const std::string& value);
void WriteValue(std::string& out, Vec2 value);
void WriteValue(std::string& out, Vec2Int value);

template <class T>
T ValueOf(const Json& json) {
  T value{};
  ReadValue(json, value);
  return value;
}

// Enumerations are stored as integers. An enumeration that is read names its members, which count from 0, by declaring
//   constexpr auto EnumNames(Side) { return std::array{"left", "right"}; }
// so that a number outside them is refused, and assets may also give a member by its name. One of the save, whose
// every user copes with a number that it does not know, declares instead
//   constexpr bool EnumTakesAnyNumber(Kind) { return true; }
int ReadEnum(const Json& json, std::span<const char* const> names);

template <class E>
concept NamedEnum = requires(E value) {
  EnumNames(value);
};
template <class E>
concept OpenEnum = requires(E value) {
  EnumTakesAnyNumber(value);
};

template <class E>
requires std::is_enum_v<E>
void ReadValue(const Json& json, E& value) {
  static_assert(NamedEnum<E> || OpenEnum<E>, "an enumeration that is read must declare EnumNames");
  if constexpr (NamedEnum<E>) {
    value = static_cast<E>(ReadEnum(json, EnumNames(value)));
  } else {
    value = static_cast<E>(ValueOf<int>(json));
  }
}
template <class E>
requires std::is_enum_v<E>
void WriteValue(std::string& out, E value) { WriteValue(out, static_cast<int>(value)); }

// Shared, read-only assets (sprites, clips, skeletons) are held as `const T*` and given by name; "" is none.
template <class T>
requires requires(std::string_view name) { T::Load(name); }
void ReadValue(const Json& json, const T*& asset) {
  const auto name = ValueOf<std::string>(json);
  asset = name.empty() ? nullptr : T::Load(name);
}
