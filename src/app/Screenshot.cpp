/*
 * Keeps one target and renderer between calls, and makes both anew when the asked size differs
 * from the last.
 */
#include "app/Screenshot.h"

#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"

namespace app {

ScreenshotWriter::ScreenshotWriter(eng::Assets& assets) : assets_(assets) {}

ScreenshotWriter::~ScreenshotWriter() = default;

void ScreenshotWriter::write(eng::Scene& scene, ScreenSize size,
                             const std::filesystem::path& file) {
  if (!target_ || target_->width() != size.width || target_->height() != size.height) {
    // The renderer was made on the old target, so it goes before that target is replaced.
    renderer_.reset();
    target_ = std::make_unique<eng::OffscreenTarget>(size.width, size.height);
    renderer_ = std::make_unique<eng::Renderer>(*target_, assets_);
  }
  renderer_->draw(scene);
  target_->savePng(file);
}

}  // namespace app
