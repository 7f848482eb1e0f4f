#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "playtest/driver.h"

// The words after a script command or a verb. A missing or malformed one throws PlayFailure.
struct Words {
  std::vector<std::string> list;

  int Count() const { return static_cast<int>(list.size()); }
  const std::string& Text(int index) const;
  float Number(int index) const;
  float Number(int index, float fallback) const { return index < Count() ? Number(index) : fallback; }
  int Int(int index) const { return static_cast<int>(Number(index)); }
  Vec2 Point(int index) const { return {Number(index), Number(index + 1)}; }
  // From that word to the end, joined by spaces.
  std::string Rest(int index) const;
  // Removes "--name VALUE" and gives the value.
  int TakeOption(const std::string& name, int fallback);
  std::string TakeOption(const std::string& name, const std::string& fallback);
  bool TakeFlag(const std::string& name);
};

// Defining one of these at namespace scope adds the command to scripts, or the verb to playtest. The first word of
// the usage is its name:  const Command kBack("back", "presses the back key", [](Driver& d, const Words&) { ... });
struct Command {
  using Run = std::function<void(Driver&, const Words&)>;
  Command(std::string usage, std::string help, Run run);
  static std::map<std::string, const Command*>& All();

  std::string usage, help;
  Run run;
};

// A verb prints one last line of key=value figures and returns whether all went well.
struct Verb {
  using Run = std::function<bool(Words)>;
  Verb(std::string usage, std::string help, Run run);
  static std::map<std::string, const Verb*>& All();

  std::string usage, help;
  Run run;
};

// Runs lines of script. Throws PlayFailure, naming the line, also on a logged error.
void RunScript(Driver& driver, const std::string& script);
