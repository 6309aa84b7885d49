#pragma once
// Shared helpers for engine and game tests: a headless engine with a scene built in code.
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Scene.h"

namespace test {

/// An engine running one scene built by the test, stepped a frame at a time at 1/60 s.
class Sandbox {
 public:
  Sandbox();
  eng::Engine engine;
  eng::Scene& scene() { return *engine.scene(); }
  /// Runs `n` frames of 1/60 s.
  void frames(int n = 1);
};

}  // namespace test
