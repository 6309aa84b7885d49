#pragma once
// Where a run finds its data: the assets folder, and the art and sound the build made.
#include <filesystem>
#include <vector>

namespace app {

/// The assets folder used without --assets: the one installed beside the program
/// (<prefix>/share/spellward/assets), else an assets/ folder beside it, else the source tree's.
std::filesystem::path defaultAssetsDir();
/// The generated folders (sprite sheets, sounds), searched after the assets folder: the one
/// installed beside the program (<prefix>/share/spellward/gen), else the build's; empty when
/// there is neither.
std::vector<std::filesystem::path> generatedAssetsDirs();

}  // namespace app
