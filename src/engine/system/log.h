#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>

namespace Log {

enum class Level { Debug, Warning, Error };
using Sink = std::function<void(Level, const std::string&)>;

// Replaces where messages go and returns the old sink. The first one prints all but debug messages.
Sink SetSink(Sink sink);
void Write(Level level, fmt::string_view format, fmt::format_args args);

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Debug, format, fmt::make_format_args(args...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, format, fmt::make_format_args(args...));
}
// Something is broken. Every test fails on an error that it did not expect.
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, format, fmt::make_format_args(args...));
}

}  // namespace Log

// Runs game code so that what it throws costs that one call, not the frame.
template <class Function>
void Guarded(Function&& function) {
  try {
    function();
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}
