#pragma once
// A small kick of the play field's camera when a heavy blow lands (the boss's strikes, the
// final beam): the view jumps a few pixels and springs back to where its follower put it
// within a fifth of a second. It runs after the follower each frame and adds its offset to
// the camera's position; the HUD and the buttons are drawn in screen space and stay put.
// The kicks are asked for through the game state (GameState::kickCamera); the player's setting
// there (GameState::cameraShakeOn, the return panel's shake row) can switch them off.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

class CameraShake : public eng::Behaviour {
  ENG_COMPONENT(CameraShake)
 public:
  /// The designer's switch: false keeps the view still whatever lands, whatever the player's
  /// setting.
  bool shake = true;
  /// The largest jump of the view, in screen pixels.
  float shake_px = 5;
  /// Seconds from the kick until the view is back at rest.
  float shake_time = 0.18f;
  /// Swings a second while it dies away.
  float shake_hz = 15;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a shake on an object without a Camera: it measures its pixels with it.
  void loadAssets(eng::Assets&) override;
  void lateFrame() override;

  /// The offset added to the camera this frame, in world units; zero at rest.
  eng::Vec2 offset() const { return applied_; }

 private:
  /// The offset `age` seconds into a shake, in screen pixels.
  eng::Vec2 OffsetPx(float age) const;

  bool shaking_ = false;
  float age_ = 0;
  eng::Vec2 applied_{0, 0};
  /// Where this put the camera last frame, to tell whether anything moved it since.
  eng::Vec3 placed_{0, 0, 0};
};

}  // namespace game
