#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Named blobs that outlive the run, private to the user.
class Storage {
 public:
  using Check = std::function<bool(const std::string&)>;

  virtual ~Storage() = default;

  // The newest content that passes the check. What fails it is set aside, never overwritten.
  virtual std::optional<std::string> Read(const std::string& name, const Check& check) = 0;
  // Whole or not at all. A failure is logged and leaves the previous content readable.
  virtual bool Write(const std::string& name, std::string_view content) = 0;
  // For content that Read gave but that proves unusable. The copy before it, which Read would give next, if any.
  virtual std::optional<std::string> ReadEarlier(const std::string& name) = 0;
  // Sets the newest content aside, so that the next write cannot push it over the copy before it.
  virtual void SetAside(const std::string& name) = 0;
};

class FileStorage : public Storage {
 public:
  explicit FileStorage(std::filesystem::path folder);
  ~FileStorage() override;

  // Claims the folder for this process until it ends. Empty when it did; else why not, as the end of a sentence
  // that begins with the game's name.
  std::string Lock(const std::string& name);

  std::optional<std::string> Read(const std::string& name, const Check& check) override;
  bool Write(const std::string& name, std::string_view content) override;
  std::optional<std::string> ReadEarlier(const std::string& name) override;
  void SetAside(const std::string& name) override;

 protected:
  // Asked before each step of a write, so that a test can fail any of them.
  virtual bool MayGoOn() { return true; }

 private:
  void KeepAsBackup(const std::filesystem::path& file);

  std::filesystem::path folder_;
  int lock_ = -1;
};

class MemoryStorage : public Storage {
 public:
  std::optional<std::string> Read(const std::string& name, const Check& check) override;
  bool Write(const std::string& name, std::string_view content) override;
  // There is no copy before: a write replaces the content.
  std::optional<std::string> ReadEarlier(const std::string&) override { return std::nullopt; }
  void SetAside(const std::string& name) override;

  std::map<std::string, std::string> files;
  bool failWrites = false;
};

std::optional<std::string> ReadFile(const std::filesystem::path& file);
