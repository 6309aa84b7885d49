#pragma once
// The pictures a headless run leaves behind (its last frame, the --frames strip): frames drawn
// off-screen and written as PNGs, through one off-screen picture and renderer kept for the
// whole run, so the sprite sheets are decoded once however many pictures are written.
#include <filesystem>
#include <memory>

#include "app/Options.h"

namespace eng {
class Assets;
class OffscreenTarget;
class Renderer;
class Scene;
}  // namespace eng

namespace app {

class ScreenshotWriter {
 public:
  /// `assets` must outlive the writer. Nothing is made until the first picture.
  explicit ScreenshotWriter(eng::Assets& assets);
  ~ScreenshotWriter();
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  /// Draws `scene` as it stands into a picture of `size` and writes it to `file`. No display
  /// or SDL video set-up is needed. A missing picture or font is a DataError naming it; a file
  /// that cannot be written whole is an eng::WriteError naming the file and why.
  void write(eng::Scene& scene, ScreenSize size, const std::filesystem::path& file);

 private:
  eng::Assets& assets_;
  std::unique_ptr<eng::OffscreenTarget> target_;
  std::unique_ptr<eng::Renderer> renderer_;
};

}  // namespace app
