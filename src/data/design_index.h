#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

// The designs of one list of a catalogue, by id.
template <class Design>
class DesignIndex {
 public:
  DesignIndex() = default;
  // Throws DataError for an empty entry or a repeated id.
  DesignIndex(const std::vector<std::unique_ptr<Design>>& designs, std::string_view listName) {
    for (const auto& design : designs) {
      if (!design || design->name.empty()) throw DataError(fmt::format("{} has an empty entry", listName));
      if (!byName_.emplace(design->name, design.get()).second) {
        throw DataError(fmt::format("{} repeats the id \"{}\"", listName, design->name));
      }
    }
  }

  const Design* Find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
  }

 private:
  std::map<std::string, const Design*, std::less<>> byName_;
};
