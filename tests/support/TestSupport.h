#pragma once
// Shared helpers for engine and game tests: a headless engine with a scene built in code,
// scripted input and silent sound, run exactly as a headless game run is.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace test {

/// An engine running one scene built by the test, stepped a frame at a time at 1/60 s.
/// Input comes from `script` (read at the start of each frame, pointers go to the UI);
/// sound goes to `audio`, which keeps time by the scene's clock.
class Sandbox {
 public:
  Sandbox();
  // Input and sound outlive the engine: the scene's components talk to them as they go.
  eng::ScriptedInput script;
  eng::Input input{&script};
  eng::SilentAudio audio;
  eng::Engine engine;

  eng::Scene& scene() { return *engine.scene(); }
  /// Runs `n` frames of 1/60 s.
  void frames(int n = 1);
  /// Runs frames until `done` holds after one, at most `limit`; the frames run, or -1 when it
  /// never held.
  template <class F>
  int until(F done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    return -1;
  }
  /// Runs frames until `done` holds, looking before each, at most `limit`: the frames run (0
  /// when it held at once), or -1 when it still did not after them.
  template <class F>
  int waitFor(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      frames(1);
    }
    return done() ? limit : -1;
  }
  /// The active objects named `name` not on their way out, in creation order.
  std::vector<eng::Object*> named(std::string_view name);
  /// Runs frames until `o` has been removed, at most `limit`: the lowest it went on the way,
  /// or nothing when it was still there.
  std::optional<float> lowestUntilGone(eng::Object& o, int limit);
};

}  // namespace test
