#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/fields.h"

// Assets are strict, so that a typing mistake shows. Saves and level files are lenient, so that versions can differ.
// Ignored, or refused; or ignored unless it is a key of the record with one character damaged, which a file edited by
// hand or worn on a disk may hold, and which would otherwise leave its field at the default without a word.
enum class UnknownKeys { Reject, Ignore, RejectDamaged };

using FieldWalk = std::function<void(Fields&)>;

// References are looked up by name from `context`; without one they can only name templates.
void ReadFields(const Json& json, const FieldWalk& walk, UnknownKeys unknownKeys, Object* context = nullptr);
void ReadFieldsFromText(std::string_view text, const FieldWalk& walk, UnknownKeys unknownKeys);
// Reads what can be read of a record, ignoring unknown keys however deep they are. A value, record or list of the wrong
// kind below the top, or a number out of its range, keeps what it held and is reported with its place; only a text
// that is no JSON record throws. A key that a record gives twice is reported as kGivenAgain, and its last value read;
// one that it lacks beside a key that it does not know, as kMissingBesideUnknown.
inline constexpr auto kGivenAgain = "given more than once";
// A key that a record lacks, beside one that it does not know.
inline constexpr auto kMissingBesideUnknown = "missing, beside a key that the record does not have";
using ReadProblem = std::function<void(const std::string& place, const std::string& problem)>;
void ReadFieldsLeniently(std::string_view text, const FieldWalk& walk, const ReadProblem& report);
std::string WriteFields(const FieldWalk& walk);
// Both walks must visit the same type. `remap` gives the target that a copied reference is to have.
void CopyFields(const FieldWalk& from, const FieldWalk& to, const std::function<Tracked*(Tracked*)>& remap);

// Reads a record, or any other field type. Missing keys keep their defaults; anything wrong throws DataError.
template <class T>
T FromJson(std::string_view text, UnknownKeys unknownKeys = UnknownKeys::Ignore) {
  T value{};
  ReadFieldsFromText(
      text, [&](Fields& fields) { fields.Visit(value); }, unknownKeys);
  return value;
}

// Compact JSON with the keys in the order of Bind.
template <class T>
std::string ToJson(const T& value) {
  return WriteFields([&](Fields& fields) { fields.Visit(const_cast<T&>(value)); });
}
