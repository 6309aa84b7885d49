#pragma once
// The picture a headless run leaves behind: its last frame drawn off-screen, as a PNG.
#include <filesystem>

#include "app/Options.h"

namespace eng {
class Assets;
class Scene;
}  // namespace eng

namespace app {

/// Draws `scene` as it stands into an off-screen picture of `size` and writes it to `file`.
/// No display or SDL video set-up is needed. A missing picture or font is a DataError naming
/// it; a file that cannot be written is a std::runtime_error naming the file.
void writeScreenshot(eng::Scene& scene, eng::Assets& assets, ScreenSize size,
                     const std::filesystem::path& file);

}  // namespace app
