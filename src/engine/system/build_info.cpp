#include "engine/system/application.h"

namespace {

// An installed game finds its data beside its program; one run from the build uses the source tree's.
std::filesystem::path DataFolder(const char* name, const char* inBuild) {
  std::error_code error;
  const auto installed =
      std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "../share/pearlfall" / name;
  return std::filesystem::is_directory(installed, error) ? installed : inBuild;
}

}  // namespace

std::string Application::Version() { return PEARLFALL_VERSION; }

std::filesystem::path Application::AssetRoot() {
  static const auto root = DataFolder("assets", PEARLFALL_ASSETS);
  return root;
}

std::filesystem::path Application::BakedRoot() {
  static const auto root = DataFolder("baked", PEARLFALL_BAKED);
  return root;
}
