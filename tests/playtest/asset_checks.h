#pragma once

#include <functional>
#include <vector>

// Defining one at namespace scope adds a check to `playtest assets`. It runs with the engine up, logs an error for
// each fault, and returns how many assets it looked at.
struct AssetCheck {
  explicit AssetCheck(std::function<int()> check) { All().push_back(std::move(check)); }
  static std::vector<std::function<int()>>& All() {
    static std::vector<std::function<int()>> all;
    return all;
  }
};
