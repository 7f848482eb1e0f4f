#pragma once

#include <functional>
#include <string>
#include <vector>

// The scenes, and the templates that no other includes. The rest are fragments, to be checked as parts of these, where
// their references resolve.
std::vector<std::string> WholeTemplates();

// Defining one at namespace scope adds a check to `playtest assets`. It runs with the engine up, logs an error for
// each fault, and returns how many assets it looked at.
struct AssetCheck {
  explicit AssetCheck(std::function<int()> check) { All().push_back(std::move(check)); }
  static std::vector<std::function<int()>>& All() {
    static std::vector<std::function<int()>> all;
    return all;
  }
};
