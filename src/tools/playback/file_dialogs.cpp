/*
 * Asks for a file through a desktop dialog program, run as a child process that prints the chosen
 * path. Choose clears the record, AskDesktop builds the command lines, and Ask runs one and waits,
 * so the caller is blocked until the dialog closes. An absent answer means that no program was
 * started, an empty one that it was cancelled or failed.
 */
#include "tools/playback/file_dialogs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/engine.h"

namespace {

using Arguments = std::vector<std::string>;

std::string ReadToEnd(int descriptor) {
  std::string text;
  std::array<char, 512> buffer;
  // read gives 0 once the writing ends are closed, which ends the loop; an interrupted call is
  // tried again.
  while (const ssize_t count = read(descriptor, buffer.data(), buffer.size())) {
    if (count < 0 && errno != EINTR) break;
    if (count > 0) text.append(buffer.data(), count);
  }
  return text;
}

// The line that a program prints; empty when it fails, and none when it cannot be started. No shell is involved.
std::optional<std::string> Ask(Arguments arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  pid_t child = 0;
  const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent's writing end must be closed, or ReadToEnd would never see the end. Reading comes
  // before waitpid so that the child cannot get stuck on a full pipe.
  close(ends[1]);
  const std::string output = ReadToEnd(ends[0]);
  close(ends[0]);
  if (!started) return std::nullopt;

  int status = 1;
  waitpid(child, &status, 0);
  return status == 0 ? output.substr(0, output.find('\n')) : "";
}

std::optional<std::string> AskDesktop(const BexorFileDlog& record, bool save) {
  // The empty last part adds a trailing slash, which marks the path as a folder.
  const std::string folder = std::filesystem::absolute(std::filesystem::path(".") / record.initialDir / "");
  const std::string filter = record.filter.empty() ? "*" : record.filter;
  Arguments zenity{"zenity", "--file-selection", "--title=" + record.title, "--filename=" + folder,
                   "--file-filter=" + filter};
  if (save) zenity.push_back("--save");
  // An empty answer is returned as well, so cancelling zenity does not bring up kdialog.
  if (auto path = Ask(zenity)) return path;
  return Ask({"kdialog", "--title", record.title, save ? "--getsavefilename" : "--getopenfilename", folder, filter});
}

bool Choose(BexorFileDlog& record, bool save) {
  record.file = record.fileTitle = record.failure = "";
  const auto path = AskDesktop(record, save);
  // Lengths are measured on the decoded text and must stay below the limits: with maxFile 256, a
  // length of 255 passes and 256 does not.
  const std::string name = std::filesystem::path(path.value_or("")).filename();
  if (!path) {
    record.failure = "Choosing a file needs zenity or kdialog";
  } else if (std::ssize(DecodeUtf8(*path)) >= record.maxFile || std::ssize(DecodeUtf8(name)) >= record.maxFileTitle) {
    record.failure = "That path is too long";
  } else {
    record.file = *path;
    record.fileTitle = name;
  }
  if (!record.failure.empty()) Log::Error("{}", record.failure);
  return !record.file.empty();
}

}  // namespace

bool OpenFileDialog::GetOpenFileName(OpenFileDlg& record) { return Choose(record, false); }

bool SaveFileDialog::GetSaveFileName(SaveFileDlg& record) { return Choose(record, true); }
