/*
 * Tests the recorded plays from the workbook to the screen: reading and writing xlsx files,
 * choosing one in a desktop dialog, analysing its shots and drawing them in the viewer. The
 * workbook tests run in a temporary project folder, where a Python script makes the inputs and
 * prints the results, so the C++ code is checked against another implementation. The analysis test
 * needs no engine and feeds rows in directly.
 */
#include <fstream>

#include "platform/analytics/analytics_records.h"
#include "playtest/temp_folder.h"
#include "support/game_test.h"
#include "tools/playback/analysis.h"
#include "tools/playback/excel_util.h"
#include "tools/project_folder.h"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

PlayBackDataJson PlayOf(const std::string& tag, const std::string& shots) {
  return {.lvsign = tag, .level = 1, .win = 2, .fail = 3, .version = "v", .isWin = true, .data = {shots, "0"}};
}

struct WorkbookTest : GameTest {
  WorkbookTest() {
    // The project folder is redirected first, so that the code under test writes into the
    // temporary one.
    ProjectFolder() = project.path;
    fs::create_directory(folder);
    Python("make", folder);
  }
  // Debian's own interpreter, which has Debian's openpyxl.
  std::string Python(const char* verb, const fs::path& file) {
    const fs::path out = project.path / "out";
    // The script's path is relative, so the tests must run from the folder that contains tests/.
    // Each call overwrites the same output file.
    EXPECT_EQ(std::system(
                  fmt::format("/usr/bin/python3 tests/tools/workbooks.py {} {} > {}", verb, file.string(), out.string())
                      .c_str()),
              0);
    return *ReadFile(out);
  }

  TempFolder project;
  // Must stay below project, whose path its initializer uses.
  fs::path folder = project.path / "PlayBackOut";
};

TEST_F(WorkbookTest, ReadsWhatAnotherProgramWroteAndWritesWhatItReads) {
  const Workbook::TableSet tables = Workbook::Read(folder / "mixed.xlsx");
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].at(0), (Workbook::Row{"a <&> 界", 1.5, true}));
  // Cells missing before the first stored one are read as empty texts, so the column positions
  // hold.
  EXPECT_EQ(tables[0].at(3), (Workbook::Row{"", "", "sparse"}));
  EXPECT_EQ(Workbook::Read(folder / "shared.xlsx")[0].at(4), (Workbook::Row{"two runs", "plain"}));

  for (const char* shots : {"x", "y<"}) ExcelUtil::OutputPlayBackData(PlayOf("mixed", shots));
  // The two plays fill the rows between the first one and the sparse one. The cell "kept", to the
  // right of the play's own cells, survives, and the second sheet is unchanged.
  EXPECT_EQ(Python("print", folder / "mixed.xlsx"),
            "Sheet ['a <&> 界', 1.5, True]\n"
            "Sheet ['mixed', 1, False, True, 2, 3, 'v', 'x', '0', 'kept']\n"
            "Sheet ['mixed', 1, False, True, 2, 3, 'v', 'y<', '0']\n"
            "Sheet ['sparse']\n"
            "second ['other']\n");

  ExcelUtil::OutputPlayBackData(PlayOf("sheetless", "x"));
  EXPECT_THAT(Python("print", folder / "sheetless.xlsx"), testing::StartsWith("play ['sheetless', 1"));
  ExcelUtil::OutputPlayBackData(PlayOf("full", "x"));
  // The play must land at index 1500, the 1501st row.
  EXPECT_EQ(Workbook::TextAt(Workbook::Read(folder / "full.xlsx")[0].at(1500), 0), "full");
}

TEST_F(WorkbookTest, DamagedWorkbooksAreRefusedAndLeftAlone) {
  for (const std::string name :
       {"cut", "row", "column", "string", "number", "bomb", "sparse", "cells", "strings", "zip"}) {
    const fs::path file = folder / ("bad-" + name + ".xlsx");
    const auto before = ReadFile(file);
    // Without this, a missing file would pass, since two empty results compare equal.
    ASSERT_TRUE(before);
    ExcelUtil::OutputPlayBackData(PlayOf("bad-" + name, "x"));
    ExpectError("bad-" + name);
    EXPECT_TRUE(ReadFile(file) == before) << name;
  }
}

TEST_F(WorkbookTest, TheDesktopsDialogPicksTheWorkbook) {
  // Copied into a string because setenv may invalidate the pointer from getenv.
  const std::string path = getenv("PATH");
  setenv("PATH", project.path.c_str(), 1);
  EXPECT_THAT(ExcelUtil::Read().failure, HasSubstr("zenity"));
  ExpectError("zenity");

  // Stands in for the dialog program: it prints a path built on its fourth argument, which has to
  // be a folder ending in a slash.
  std::ofstream(project.path / "kdialog") << "#!/bin/sh\necho \"$4../PlayBackOut/mixed.xlsx\"\n";
  fs::permissions(project.path / "kdialog", fs::perms::owner_all);
  EXPECT_TRUE(ExcelUtil::Read().tables);
  // Rewriting the file keeps its permissions, so it can still be run; the exit code 1 acts as a
  // cancelled dialog.
  std::ofstream(project.path / "kdialog") << "#!/bin/sh\nexit 1\n";
  EXPECT_FALSE(ExcelUtil::Read().tables);
  setenv("PATH", path.c_str(), 1);
}

TEST(AnalysisTest, AShotIsSpreadOverTheRowsThatItConcerns) {
  Workbook::Row row(ExcelUtil::kFirstDataColumn);
  row.push_back("1,2,3,4,5,6;5,8,2.00,9.00,14,3,6;");
  row.push_back("5,8,4.00,0.00,6,0,6;");
  PlayBackAnaData analysis;
  analysis.AnalysisData({row, {"short"}});
  const PBWholeData& all = analysis.GetPropertyCopy(false);
  std::string think, reaction;
  for (int y = 0; y < 15; ++y) {
    think += fmt::format("{}", all.mAllRows[y].thinkTime.Mean());
    reaction += fmt::format("{}", all.mAllRows[y].reaction.Mean());
  }
  // One character a row: the think time of 4 covers rows 0 to 5 and that of 2 rows 4 to 13, so
  // rows 4 and 5 show their mean, 3.
  EXPECT_EQ(think, "444433222222220");
  EXPECT_EQ(reaction, "000000999999990");
  // The mean of the row means, not of the shots: (4 * 4 + 2 * 3 + 8 * 2) / 14, with the empty row
  // 14 left out.
  EXPECT_FLOAT_EQ(all.thinkTime.Mean(), 38.f / 14);
  EXPECT_EQ(std::pair(all.mValidRows, all.mTopGridCount), std::pair(9, 2));

  // Steps count from 0, so this selects the second cell, whose think time is 4.
  analysis.CountOneStep(1);
  EXPECT_EQ(analysis.GetPropertyCopy(true).thinkTime.Mean(), 4);
  for (const char* shot :
       {"11,0,1,1,1,0,1", "0,100,1,1,1,0,1", "0,0,x,1,1,0,1", "0,0,1,1,2000000000,0,1", "0,0,1,1,1,0,-1"}) {
    row.back() = shot;
    EXPECT_THROW(analysis.AnalysisData({row}), DataError) << shot;
    // A refused set leaves the result of the last good call in place.
    EXPECT_EQ(analysis.PlayCount(), 2);
  }
}

using ViewerTest = GameTest;

TEST_F(ViewerTest, NeverDrawsThePlaysOfAnotherLevel) {
  Play("designer");
  ExcelUtil::OutputPlayBackData(PlayOf("N1", "5,2,1.00,1.00,4,0,4;"));
  // The loaded play must outlast closing and reopening the viewer on its level, but not the change
  // to level 2 below.
  Play("tap playbackBtt\ntap loadLocalBtt\ntap closePlaybackBtt\ntap playbackBtt\nexpect-label levelRows 1");
  Play("tap generateBtt\nexpect hits/node_5,2\nexpect nodeR_2\nexpect-no nodeR_3");
  Play("retype levelInput 2\ntap loadBtt\ntap playbackBtt\nexpect-label levelRows 0");
  game.Tap("loadLocalBtt");
  ExpectError("关卡文件不存在");
  Play("tap generateBtt\nexpect-no hits/node_5,2");
}

}  // namespace
