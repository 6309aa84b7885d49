#include "app/AssetFolders.h"

#include <system_error>

namespace app {

namespace {

/// The folder the program runs from; empty when its path cannot be read.
std::filesystem::path programDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

/// Where an install puts the game's data, from the program's folder: <prefix>/share/spellward
/// for <prefix>/bin/spellward unless the build chose other install folders.
std::filesystem::path installedDataDir(const std::filesystem::path& programDir) {
  return programDir / SPELLWARD_INSTALLED_DATA;
}

}  // namespace

std::filesystem::path defaultAssetsDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::path dir = programDir(); !dir.empty()) {
    for (const fs::path& candidate : {installedDataDir(dir) / "assets", dir / "assets"})
      if (fs::is_directory(candidate / "scenes", ec)) return candidate.lexically_normal();
  }
  return SPELLWARD_SOURCE_ASSETS;
}

std::vector<std::filesystem::path> generatedAssetsDirs() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An installed program reads the art and sound installed with it, never a build tree's.
  if (fs::path dir = programDir(); !dir.empty()) {
    fs::path installed = installedDataDir(dir) / "gen";
    if (fs::is_directory(installed / "sprites", ec)) return {installed.lexically_normal()};
  }
  fs::path gen = SPELLWARD_GENERATED_ASSETS;
  if (fs::is_directory(gen, ec)) return {gen};
  return {};
}

}  // namespace app
