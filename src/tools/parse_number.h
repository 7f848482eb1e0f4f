#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

// The number that the whole text is, with a point whatever the locale; none for anything else.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole && std::isfinite(value) ? std::optional(value) : std::nullopt;
}
