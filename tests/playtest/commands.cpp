/*
 * Keeps the registers of script commands and of verbs, and runs scripts against a Driver. Each
 * Command or Verb enters itself when it is constructed; RunScript passes every line to RunLine,
 * which finds the command by the first word and hands it the rest as Words.
 */
#include "playtest/commands.h"

#include <charconv>
#include <span>
#include <sstream>

namespace {

std::string NameIn(const std::string& usage) { return usage.substr(0, usage.find(' ')); }

void RunLine(Driver& driver, const std::string& line) {
  std::istringstream in(line);
  std::string name;
  if (!(in >> name) || name[0] == '#') return;
  const auto command = Command::All().find(name);
  if (command == Command::All().end()) throw PlayFailure("unknown command");
  Words words;
  for (std::string word; in >> word;) words.list.push_back(word);
  command->second->run(driver, words);
  // Asked after each command, so that a logged error is reported with the line that ran last.
  if (driver.ErrorCount() > 0) throw PlayFailure("the game logged an error");
}

}  // namespace

const std::string& Words::Text(int index) const {
  if (index >= Count()) throw PlayFailure("a word is missing");
  return list[index];
}

float Words::Number(int index) const {
  const std::string& text = Text(index);
  float number = 0;
  // The whole word must be read: "12px" stops at the p and throws.
  if (std::from_chars(text.data(), text.data() + text.size(), number).ptr != text.data() + text.size()) {
    throw PlayFailure("\"" + text + "\" is no number");
  }
  return number;
}

// An index past the end gives an empty text.
std::string Words::Rest(int index) const {
  return fmt::format("{}", fmt::join(std::span(list).subspan(std::min(index, Count())), " "));
}

int Words::TakeOption(const std::string& name, int fallback) {
  return Words{{TakeOption(name, std::to_string(fallback))}}.Int(0);
}

std::string Words::TakeOption(const std::string& name, const std::string& fallback) {
  const auto found = std::ranges::find(list, "--" + name);
  if (found == list.end()) return fallback;
  // Copied before the erase, since Text returns a reference into the list. A name without a value
  // throws here.
  std::string value = Text(static_cast<int>(found - list.begin()) + 1);
  list.erase(found, found + 2);
  return value;
}

bool Words::TakeFlag(const std::string& name) { return std::erase(list, "--" + name) > 0; }

Command::Command(std::string usage, std::string help, Run run)
    : usage(std::move(usage)), help(std::move(help)), run(std::move(run)) {
  // The parameter has been moved from, hence `this->`. The map keeps the address, so the object
  // must outlive its use.
  All()[NameIn(this->usage)] = this;
}

// Built on first use, so constants in other files can register in whatever order they are
// initialised.
std::map<std::string, const Command*>& Command::All() {
  static std::map<std::string, const Command*> all;
  return all;
}

Verb::Verb(std::string usage, std::string help, Run run)
    : usage(std::move(usage)), help(std::move(help)), run(std::move(run)) {
  All()[NameIn(this->usage)] = this;
}

std::map<std::string, const Verb*>& Verb::All() {
  static std::map<std::string, const Verb*> all;
  return all;
}

void RunScript(Driver& driver, const std::string& script) {
  std::istringstream in(script);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const auto located = [&](const std::exception& error) {
      return fmt::format("line {} ({}): {}", number, line, error.what());
    };
    try {
      // Caught first to keep its type; any other exception becomes a PlayFailure.
      RunLine(driver, line);
    } catch (const Hang& hang) {
      throw Hang(located(hang));
    } catch (const std::exception& error) {
      throw PlayFailure(located(error));
    }
  }
}
