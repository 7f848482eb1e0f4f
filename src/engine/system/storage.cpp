#include "engine/system/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/system/log.h"

namespace fs = std::filesystem;

namespace {

class Descriptor {
 public:
  Descriptor(const fs::path& path, int flags) : fd_(open(path.c_str(), flags | O_CLOEXEC, 0600)) {}
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }

  bool Write(std::string_view content) const {
    while (!content.empty()) {
      const ssize_t written = write(fd_, content.data(), content.size());
      if (written < 0 && errno != EINTR) return false;
      if (written > 0) content.remove_prefix(written);
    }
    return true;
  }
  bool Sync() const { return fsync(fd_) == 0; }

 private:
  int fd_;
};

void KeepAside(const fs::path& file, std::string_view why) {
  std::error_code error;
  fs::path aside;
  for (int n = 1; aside.empty() || fs::exists(aside, error); ++n)
    aside = fmt::format("{}.damaged-{}", file.string(), n);
  fs::rename(file, aside, error);
  Log::Error("{} {}; it is kept as {}", file.string(), why, aside.filename().string());
}

// Each write replaces the temporary that a killed one left, and the backup; anything but a file in either place, such
// as a folder, would fail every write to come, or keep no copy before from then on.
void ClearTheWay(const fs::path& path) {
  std::error_code error;
  if (const fs::file_status status = fs::symlink_status(path, error);
      fs::exists(status) && !fs::is_regular_file(status)) {
    KeepAside(path, "is in the way of a write");
  }
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return std::move(content).str();
}

FileStorage::FileStorage(fs::path folder) : folder_(std::move(folder)) {
  std::error_code error;
  fs::create_directories(folder_, error);
}

FileStorage::~FileStorage() {
  if (lock_ >= 0) close(lock_);
}

std::string FileStorage::Lock(const std::string& name) {
  lock_ = open((folder_ / (name + ".lock")).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_ >= 0 && flock(lock_, LOCK_EX | LOCK_NB) == 0) return "";
  const int problem = errno;
  if (lock_ >= 0 && problem == EWOULDBLOCK) return "is already running.";
  // Without the lock nothing would keep a second copy from writing over this one's save.
  return fmt::format("cannot lock its save in {}: {}.", folder_.string(), std::strerror(problem));
}

std::optional<std::string> FileStorage::Read(const std::string& name, const Check& check) {
  for (const fs::path& file : {folder_ / name, folder_ / (name + ".bak")}) {
    if (std::error_code error; !fs::exists(file, error)) continue;
    if (auto content = ReadFile(file); content && (!check || check(*content))) return content;
    KeepAside(file, "is unreadable");
  }
  return std::nullopt;
}

std::optional<std::string> FileStorage::ReadEarlier(const std::string& name) {
  // Read has set aside a newest file that it could not use, so a newest that is there is the one it gave.
  if (std::error_code error; !fs::exists(folder_ / name, error)) return std::nullopt;
  return ReadFile(folder_ / (name + ".bak"));
}

void FileStorage::SetAside(const std::string& name) {
  for (const fs::path& file : {folder_ / name, folder_ / (name + ".bak")}) {
    if (std::error_code error; fs::exists(file, error)) return KeepAside(file, "holds damaged data");
  }
}

bool FileStorage::Write(const std::string& name, std::string_view content) {
  const fs::path file = folder_ / name;
  const std::string temporary = file.string() + ".tmp";
  const auto fail = [](const std::string& path) {
    Log::Error("cannot write {}: {}", path, std::strerror(errno));
    return false;
  };
  ClearTheWay(temporary);
  // Not written into: a leftover may no longer be the game's to write, or share its content with another file.
  unlink(temporary.c_str());
  {
    const Descriptor out(temporary, O_WRONLY | O_CREAT | O_TRUNC);
    if (!MayGoOn() || !out.Write(content) || !MayGoOn() || !out.Sync()) return fail(temporary);
  }
  if (!MayGoOn()) return fail(file.string());
  KeepAsBackup(file);
  if (!MayGoOn() || rename(temporary.c_str(), file.c_str()) != 0) return fail(file.string());
  if (!MayGoOn() || !Descriptor(folder_, O_RDONLY | O_DIRECTORY).Sync()) return fail(folder_.string());
  return true;
}

// Until the new content takes its place, the file is there, or only its backup, and Read falls back on that. Where
// the backup cannot be made, the file is replaced all the same, in one step, so that the newest content is never lost
// for want of the one before.
void FileStorage::KeepAsBackup(const fs::path& file) {
  const std::string backup = file.string() + ".bak";
  std::error_code error;
  if (!fs::exists(fs::symlink_status(file, error))) return;
  if (!fs::exists(file, error)) {
    // Read passed over a link to nothing, so the backup is what it gave: that stays.
    Log::Warning("{} links to nothing; it is replaced, and {} kept", file.string(), backup);
    return;
  }
  ClearTheWay(backup);
  if (rename(file.c_str(), backup.c_str()) != 0 && errno != ENOENT) {
    Log::Error("cannot keep the copy before as {}: {}; {} is replaced without it", backup, std::strerror(errno),
               file.string());
  }
}

std::optional<std::string> MemoryStorage::Read(const std::string& name, const Check& check) {
  const auto found = files.find(name);
  if (found == files.end()) return std::nullopt;
  if (!check || check(found->second)) return found->second;
  Log::Error("{} is unreadable", name);
  SetAside(name);
  return std::nullopt;
}

void MemoryStorage::SetAside(const std::string& name) {
  if (const auto found = files.find(name); found != files.end()) {
    files[name + ".damaged"] = std::move(files.extract(found).mapped());
  }
}

bool MemoryStorage::Write(const std::string& name, std::string_view content) {
  if (failWrites) {
    Log::Error("cannot write {}", name);
    return false;
  }
  files[name] = content;
  return true;
}
