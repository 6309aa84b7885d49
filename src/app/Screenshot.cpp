#include "app/Screenshot.h"

#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"

namespace app {

void writeScreenshot(eng::Scene& scene, eng::Assets& assets, ScreenSize size,
                     const std::filesystem::path& file) {
  eng::OffscreenTarget target(size.width, size.height);
  eng::Renderer renderer(target, assets);
  renderer.draw(scene);
  target.savePng(file);
}

}  // namespace app
