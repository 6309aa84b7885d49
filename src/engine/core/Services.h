#pragma once
// What a scene's behaviours may reach beyond their scene: owned by the engine, shared by
// every scene it loads.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Random.h"

namespace eng {

class Input;
class Audio;
class Assets;
class Scene;

struct Services {
  Random random;
  Input* input = nullptr;
  Audio* audio = nullptr;
  const Assets* assets = nullptr;
  /// Size of the screen in pixels (the window, or the headless default).
  int screenWidth = 1280;
  int screenHeight = 720;
  /// The edges of the screen that a notch, rounded corners or a gesture bar may cover, as
  /// shares of its width (left, right) and of its height (bottom, top). Canvases keep their
  /// anchored elements inside what is left. None in a window of this machine's.
  struct Insets {
    float left = 0, right = 0, bottom = 0, top = 0;
  } safeInsets;
  /// Name of a scene to load at the start of the next frame; empty when none.
  std::string pendingScene;
  /// The program may be ended from its own screens (a Quit button): a run on this machine
  /// says so; a browser page, which its tab closes, does not.
  bool canQuit = false;
  /// The game asks for the program to end: the run stops after this frame, as when its
  /// window is closed.
  bool quitRequested = false;
  /// The game's own state, shared by every scene this engine loads: made by the game on
  /// first use and dropped with the engine. The engine only keeps it.
  std::shared_ptr<void> game;
  /// Called as a scene that uses these services is destroyed, while its objects still stand:
  /// state that outlives scenes forgets its handles into it here (they hold the scene).
  std::function<void(Scene&)> sceneEnding;
};

}  // namespace eng
