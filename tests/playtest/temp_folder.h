#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A folder of its own for one test.
struct TempFolder {
  TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "pearlfall-XXXXXX";
    path = mkdtemp(name.data());
  }
  TempFolder(const TempFolder&) = delete;
  ~TempFolder() { std::filesystem::remove_all(path); }

  std::filesystem::path path;
};
