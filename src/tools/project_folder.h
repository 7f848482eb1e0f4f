#pragma once

#include <filesystem>

#include "engine/engine.h"

// The folder that the designers' tools write in: the one that holds "assets".
inline std::filesystem::path& ProjectFolder() {
  struct Project {
    std::filesystem::path folder = Application::AssetRoot().parent_path();
  };
  return RunState<Project>().folder;
}
