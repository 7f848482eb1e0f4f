/*
 * Sends every message, once formatted, to a single shared sink, which is created on first use and
 * by default prints warnings and errors to stderr.
 */
#include "engine/system/log.h"

#include <cstdio>
#include <utility>

namespace Log {
namespace {

Sink& CurrentSink() {
  static Sink sink = [](Level level, const std::string& message) {
    if (level != Level::Debug) fmt::print(stderr, "{}: {}\n", level == Level::Error ? "error" : "warning", message);
  };
  return sink;
}

}  // namespace

Sink SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void Write(Level level, fmt::string_view format, fmt::format_args args) {
  CurrentSink()(level, fmt::vformat(format, args));
}

}  // namespace Log
