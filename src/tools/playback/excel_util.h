#pragma once

#include <optional>
#include <string>

#include "tools/playback/workbook.h"

struct PlayBackDataJson;

// The workbooks of recorded plays: one a level in the project's PlayBackOut folder, one play a row.
namespace ExcelUtil {

// Where a row keeps the level's tag and the first of its ten groups of shots.
inline constexpr std::size_t kTagColumn = 0, kFirstDataColumn = 7;

struct Reading {
  std::optional<Workbook::TableSet> tables;
  std::string failure;  // why there are none, unless the designer cancelled
};

// A failure is logged, and leaves the workbook as it was.
void OutputPlayBackData(const PlayBackDataJson& record);
Reading Read(int level, bool isSpecial);
// Reads a workbook that the designer picks.
Reading Read();
void DeleteFile(int level, bool isSpecial);
// The path that the designer picks, or the empty text.
std::string OpenProject(std::string& failure);

}  // namespace ExcelUtil
