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

void SetAside(const fs::path& file) {
  std::error_code error;
  fs::path aside;
  for (int n = 1; aside.empty() || fs::exists(aside, error); ++n)
    aside = fmt::format("{}.damaged-{}", file.string(), n);
  fs::rename(file, aside, error);
  Log::Error("{} is unreadable; it is kept as {}", file.string(), aside.filename().string());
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

bool FileStorage::Lock(const std::string& name) {
  lock_ = open((folder_ / (name + ".lock")).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A folder that cannot be locked at all cannot be written either, and the first write will say so.
  return lock_ < 0 || flock(lock_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

std::optional<std::string> FileStorage::Read(const std::string& name, const Check& check) {
  for (const fs::path& file : {folder_ / name, folder_ / (name + ".bak")}) {
    if (std::error_code error; !fs::exists(file, error)) continue;
    if (auto content = ReadFile(file); content && (!check || check(*content))) return content;
    SetAside(file);
  }
  return std::nullopt;
}

bool FileStorage::Write(const std::string& name, std::string_view content) {
  if (WriteDurably(folder_ / name, content)) return true;
  Log::Error("cannot write {}: {}", (folder_ / name).string(), std::strerror(errno));
  return false;
}

// Between the two renames only the backup exists, and Read falls back on that.
bool FileStorage::WriteDurably(const fs::path& file, std::string_view content) {
  const std::string temporary = file.string() + ".tmp", backup = file.string() + ".bak";
  const Descriptor out(temporary, O_WRONLY | O_CREAT | O_TRUNC);
  return MayGoOn() && out.Write(content) &&                                              //
         MayGoOn() && out.Sync() &&                                                      //
         MayGoOn() && (rename(file.c_str(), backup.c_str()) == 0 || errno == ENOENT) &&  //
         MayGoOn() && rename(temporary.c_str(), file.c_str()) == 0 &&                    //
         MayGoOn() && Descriptor(folder_, O_RDONLY | O_DIRECTORY).Sync();
}

std::optional<std::string> MemoryStorage::Read(const std::string& name, const Check& check) {
  const auto found = files.find(name);
  if (found == files.end()) return std::nullopt;
  if (!check || check(found->second)) return found->second;
  Log::Error("{} is unreadable", name);
  files[name + ".damaged"] = std::move(files.extract(found).mapped());
  return std::nullopt;
}

bool MemoryStorage::Write(const std::string& name, std::string_view content) {
  if (failWrites) {
    Log::Error("cannot write {}", name);
    return false;
  }
  files[name] = content;
  return true;
}
