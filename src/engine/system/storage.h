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
};

class FileStorage : public Storage {
 public:
  explicit FileStorage(std::filesystem::path folder);
  ~FileStorage() override;

  // Claims the folder for this process until it ends; false when another one holds it.
  bool Lock(const std::string& name);

  std::optional<std::string> Read(const std::string& name, const Check& check) override;
  bool Write(const std::string& name, std::string_view content) override;

 protected:
  // Asked before each step of a write, so that a test can fail any of them.
  virtual bool MayGoOn() { return true; }

 private:
  bool WriteDurably(const std::filesystem::path& file, std::string_view content);

  std::filesystem::path folder_;
  int lock_ = -1;
};

class MemoryStorage : public Storage {
 public:
  std::optional<std::string> Read(const std::string& name, const Check& check) override;
  bool Write(const std::string& name, std::string_view content) override;

  std::map<std::string, std::string> files;
  bool failWrites = false;
};

std::optional<std::string> ReadFile(const std::filesystem::path& file);
