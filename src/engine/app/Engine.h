#pragma once
// Runs frames: pending scene load, input, fixed physics steps, frame steps, delayed calls,
// animators, late frame steps, drawing. The modules around the loop are plugged in as hooks,
// so the loop itself knows only scenes.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Services.h"

namespace eng {

class Engine {
 public:
  using SceneLoader = std::function<std::unique_ptr<Scene>(const std::string& name, Services&)>;
  using SceneHook = std::function<void(Scene&)>;

  Engine();
  ~Engine();

  Services& services() { return services_; }
  /// The scene being run; null until one is loaded.
  Scene* scene() { return scene_.get(); }

  /// Builds scenes by name (the assets loader, or a test's own builder).
  void setSceneLoader(SceneLoader l) { loader_ = std::move(l); }
  /// Asks for a scene; it replaces the current one at the start of the next frame.
  void loadScene(const std::string& name) { services_.pendingScene = name; }
  /// Loads a scene at once (start-up, tests).
  void loadSceneNow(const std::string& name);
  /// Runs an already built scene from the next frame on.
  void setScene(std::unique_ptr<Scene> s);

  /// Step 2 of the frame: read input and press the UI's buttons.
  void setInputHook(SceneHook h) { inputHook_ = std::move(h); }
  /// Step 8 of the frame: draw and play sound.
  void setOutputHook(SceneHook h) { outputHook_ = std::move(h); }
  /// Called when a scene has been loaded, before its first frame.
  void setSceneLoadedHook(SceneHook h) { loadedHook_ = std::move(h); }

  /// Runs one frame of `dt` seconds.
  void frame(float dt);
  long long framesRun() const { return frames_; }

 private:
  Services services_;
  std::unique_ptr<Scene> scene_;
  SceneLoader loader_;
  SceneHook inputHook_, outputHook_, loadedHook_;
  long long frames_ = 0;
};

}  // namespace eng
