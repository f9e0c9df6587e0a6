#include "platform/core/AssetPaths.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace platform::core {

namespace fs = std::filesystem;

namespace {
std::string& Root() {
  static std::string root;
  return root;
}

bool IsAssetFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec) && fs::exists(p / "texts.json", ec);
}

std::string Find() {
  if (const char* env = std::getenv("HACKLANDS_ASSETS"); env && *env) return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path())
      if (IsAssetFolder(dir / "assets")) return (dir / "assets").string();
  }
#ifdef HACKLANDS_SOURCE_ASSETS
  if (IsAssetFolder(HACKLANDS_SOURCE_ASSETS)) return HACKLANDS_SOURCE_ASSETS;
#endif
  return "assets";
}
}  // namespace

void SetAssetRoot(std::string root) { Root() = std::move(root); }

const std::string& AssetRoot() {
  if (Root().empty()) Root() = Find();
  return Root();
}

std::string AssetPath(std::string_view relative) { return (fs::path(AssetRoot()) / relative).string(); }

}  // namespace platform::core
