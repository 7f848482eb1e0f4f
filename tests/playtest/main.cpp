/*
 * Looks up the first argument as a verb, passes it the remaining words and turns its answer into
 * the exit code: 0 for success, 1 for a failure or an exception, 2 for a missing or unknown verb.
 */
#include "playtest/commands.h"

namespace {

template <class Entry>
void PrintHelp(const char* heading) {
  fmt::print("{}\n", heading);
  for (const auto& [name, entry] : Entry::All()) fmt::print("  {:<36} {}\n", entry->usage, entry->help);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = argc > 1 ? argv[1] : "";
  const auto verb = Verb::All().find(name);
  if (verb == Verb::All().end()) {
    PrintHelp<Verb>("Plays the game headless. Set PLAYTEST_VERBOSE to see its whole log.\n\nVerbs:");
    PrintHelp<Command>(
        "\nScript commands, one a line; # starts a comment. NAME is an object's name, or a/b for a b below an a:");
    return name == "--help" ? 0 : 2;
  }
  try {
    // A verb was found, so argc is at least 2 and the range from argv + 2 is at worst empty.
    return verb->second->run({{argv + 2, argv + argc}}) ? 0 : 1;
  } catch (const std::exception& error) {
    fmt::print(stderr, "playtest: {}\n", error.what());
    return 1;
  }
}
