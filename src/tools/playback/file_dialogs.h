#pragma once

#include <string>

// What the desktop's file dialog is asked, and what it answers. The dialogs are zenity's or kdialog's; they hold up
// the program while they are open.
struct BexorFileDlog {
  std::string title, initialDir;
  std::string filter;  // such as "*.xlsx"; empty for all files
  // A path or a name of this many characters or more is refused.
  int maxFile = 256, maxFileTitle = 64;

  std::string file, fileTitle;  // the chosen path, and its last part
  std::string failure;          // why nothing was chosen, unless the designer cancelled
};
struct OpenFileDlg : BexorFileDlog {};
struct SaveFileDlg : BexorFileDlog {};

// Both say whether a file was chosen.
namespace OpenFileDialog {
bool GetOpenFileName(OpenFileDlg& record);
}  // namespace OpenFileDialog

namespace SaveFileDialog {
bool GetSaveFileName(SaveFileDlg& record);
}  // namespace SaveFileDialog
