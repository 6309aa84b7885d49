#pragma once
// Frame time and the fixed physics step.

namespace eng {

struct Clock {
  /// Seconds of the frame being run (the behaviours' frame time).
  float frameTime = 1.0f / 60.0f;
  /// Seconds of one physics step; during physics steps frameTime equals it.
  float fixedStep = 0.02f;
  /// Most physics steps one frame may run; extra accumulated time is dropped.
  int maxStepsPerFrame = 5;
  /// Simulated seconds since the scene started.
  double time = 0.0;
  /// Simulated seconds the world has run: `time` less the frames it was held still. Delayed
  /// calls fall due on it, so a hold does not bring them nearer.
  double worldTime = 0.0;
  /// The world is held still this frame (the scene's hold, asked after the input step):
  /// only the behaviours that step while paused run; no physics, delayed calls or animators.
  bool paused = false;
  /// Frames run since the scene started.
  long long frames = 0;
  /// Time accumulated towards the next physics step.
  float accumulator = 0.0f;
};

}  // namespace eng
