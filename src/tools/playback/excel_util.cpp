/*
 * Keeps recorded plays in one workbook per level tag and reads them back as tables or as a failure
 * text. OutputPlayBackData adds a play as a row, starting a missing workbook from Copy.xlsx. The
 * file name comes from lvsign when writing and from GetLvTagMirta when reading or deleting, so the
 * two have to agree.
 */
#include "tools/playback/excel_util.h"

#include "platform/analytics/kv_fb_log_manager.h"
#include "tools/playback/file_dialogs.h"
#include "tools/project_folder.h"

namespace ExcelUtil {
namespace {

namespace fs = std::filesystem;

fs::path OutFolder() { return ProjectFolder() / "PlayBackOut"; }
fs::path InFolder() { return ProjectFolder() / "PlayBackIn"; }
fs::path FileOf(const std::string& tag) { return OutFolder() / (tag + ".xlsx"); }

Workbook::Row RowOf(const PlayBackDataJson& play) {
  const auto number = [](int value) { return static_cast<double>(value); };
  // The seven leading entries fill columns 0 to 6, so the shot groups begin at kFirstDataColumn,
  // where PBSingleData looks for them.
  Workbook::Row row{play.lvsign,      number(play.level), play.isSp,   play.isWin,
                    number(play.win), number(play.fail),  play.version};
  row.insert(row.end(), play.data.begin(), play.data.end());
  return row;
}

Reading Failed(std::string failure) {
  Log::Error("{}", failure);
  return {.failure = std::move(failure)};
}

Reading ReadWorkbook(const fs::path& file) {
  try {
    return {Workbook::Read(file)};
  } catch (const DataError& error) {
    return Failed(error.what());
  }
}

}  // namespace

void OutputPlayBackData(const PlayBackDataJson& record) {
  const fs::path file = FileOf(record.lvsign);
  // File system errors are caught along with workbook errors, so a failed recording is logged and
  // does not reach the caller.
  try {
    if (!fs::exists(file)) fs::copy_file(FileOf("Copy"), file);
    Workbook::FillFreeRow(file, RowOf(record), "play");
  } catch (const std::exception& error) {
    Log::Error("the play was not recorded in {}: {}", file.string(), error.what());
  }
}

Reading Read(int level, bool isSpecial) {
  std::error_code error;
  // Without the output folder the result is empty and carries no failure; a folder that lacks this
  // level's file is a failure.
  if (!fs::exists(OutFolder(), error)) return {};
  const fs::path file = FileOf(KvFBLogManager::GetLvTagMirta(level, isSpecial));
  return fs::exists(file, error) ? ReadWorkbook(file) : Failed("关卡文件不存在:" + file.string());
}

Reading Read() {
  std::error_code error;
  fs::create_directories(InFolder(), error);
  Reading nothing;
  const std::string path = OpenProject(nothing.failure);
  // A cancelled dialog leaves both path and failure empty, and so the result has neither tables
  // nor a reason.
  return path.empty() ? nothing : ReadWorkbook(path);
}

void DeleteFile(int level, bool isSpecial) {
  std::error_code error;
  fs::remove(FileOf(KvFBLogManager::GetLvTagMirta(level, isSpecial)), error);
}

std::string OpenProject(std::string& failure) {
  OpenFileDlg dialog{{.title = "打开项目", .initialDir = InFolder(), .maxFile = 256, .maxFileTitle = 64}};
  if (OpenFileDialog::GetOpenFileName(dialog)) Log::Debug("{}", dialog.file);
  failure = dialog.failure;
  return dialog.file;
}

}  // namespace ExcelUtil
