#include "app/AssetFolders.h"

#include <system_error>

namespace app {

std::filesystem::path defaultAssetsDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    for (fs::path candidate : {dir / ".." / "share" / "spellward" / "assets", dir / "assets"})
      if (fs::is_directory(candidate / "scenes", ec)) return candidate.lexically_normal();
  }
  return SPELLWARD_SOURCE_ASSETS;
}

std::vector<std::filesystem::path> generatedAssetsDirs() {
  std::error_code ec;
  std::filesystem::path gen = SPELLWARD_GENERATED_ASSETS;
  if (std::filesystem::is_directory(gen, ec)) return {gen};
  return {};
}

}  // namespace app
