#include "engine/app/Engine.h"

#include <stdexcept>

namespace eng {

Engine::Engine() = default;
Engine::~Engine() = default;

void Engine::loadSceneNow(const std::string& name) {
  if (!loader_) throw std::logic_error("no scene loader set");
  auto next = loader_(name, services_);
  setScene(std::move(next));
}

void Engine::setScene(std::unique_ptr<Scene> s) {
  // The old scene goes first: its objects may still point into shared services.
  scene_.reset();
  scene_ = std::move(s);
  services_.pendingScene.clear();
  if (scene_ && loadedHook_) loadedHook_(*scene_);
}

void Engine::frame(float dt) {
  // 1. Pending scene load.
  if (!services_.pendingScene.empty()) loadSceneNow(services_.pendingScene);
  if (!scene_) return;
  Scene& s = *scene_;
  Clock& clock = s.clock();
  clock.frameTime = dt;
  clock.time += dt;
  clock.frames += 1;
  ++frames_;

  // 2. Input and the UI's buttons.
  if (inputHook_) inputHook_(s);

  // A held world skips its steps: only the behaviours that step while paused run (the user
  // interface), and the world's time, its physics time included, waits.
  clock.paused = s.worldHeld();
  if (clock.paused) {
    s.runFrameStep();
    s.runLateFrameStep();
    if (outputHook_) outputHook_(s);
    return;
  }
  clock.worldTime += dt;

  // 3. Fixed physics steps.
  clock.accumulator += dt;
  int steps = 0;
  while (clock.accumulator >= clock.fixedStep - 1e-6f) {
    if (steps == clock.maxStepsPerFrame) {
      clock.accumulator = 0;  // a long stall is dropped, not caught up
      break;
    }
    clock.accumulator -= clock.fixedStep;
    s.runPhysicsStep();
    ++steps;
  }
  if (clock.accumulator < 0) clock.accumulator = 0;

  // 4-7. Frame steps, delayed calls, animators, late frame steps.
  s.runFrameStep();
  s.runDelayedCalls();
  s.advanceAnimators();
  s.runLateFrameStep();

  // 8. Drawing and sound.
  if (outputHook_) outputHook_(s);
}

}  // namespace eng
