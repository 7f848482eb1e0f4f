#pragma once

#include <filesystem>
#include <string>

class LvDesign;

// Writes a level to its file in the project, whole or not at all, with one grid row a line. False when the file says
// the same already and was left alone; throws when it cannot be written.
bool SaveLevelFile(LvDesign& level, const std::string& assetPath);
std::filesystem::path LevelFile(const std::string& assetPath);
