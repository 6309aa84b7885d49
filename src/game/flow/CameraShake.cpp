#include "game/flow/CameraShake.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "game/state/GameState.h"

namespace game {

ENG_REGISTER(CameraShake);

namespace {
/// The line the view swings along: mostly up and down, a little sideways, a unit vector.
constexpr eng::Vec2 kSwing{0.6f, 0.8f};
}  // namespace

void CameraShake::fields(eng::FieldVisitor& v) {
  v.field("shake", shake);
  v.field("shake_px", shake_px, eng::Range{0, 6});
  v.field("shake_time", shake_time, eng::Range{0.02, 0.2});
  v.field("shake_hz", shake_hz, eng::Range{1, 60});
}

void CameraShake::loadAssets(eng::Assets&) {
  if (!object().get<eng::Camera>())
    throw std::invalid_argument("a Camera on the shake's object: it moves that camera");
}

// A swing that dies away with the square of the time left: at most shake_px at its first
// crest, nothing once shake_time has passed. A new kick starts the swing again rather than
// adding to it, so blows in a row never throw the view further.
eng::Vec2 CameraShake::OffsetPx(float age) const {
  if (!(age < shake_time)) return {0, 0};
  const float left = 1 - age / shake_time;
  const float swing = std::sin(2 * std::numbers::pi_v<float> * shake_hz * age);
  const float px = shake_px * left * left * swing;
  return {kSwing.x * px, kSwing.y * px};
}

void CameraShake::lateFrame() {
  GameState& st = GameState::of(scene());
  const bool on = shake && st.cameraShakeOn;
  if (st.cameraKicks > 0) {
    st.cameraKicks = 0;
    if (on) {
      shaking_ = true;
      age_ = 0;
    }
  }
  if (!on) shaking_ = false;
  // The camera at rest: where its follower put it this frame, or, when nothing has moved it
  // since the last frame's kick, that place less the kick.
  const eng::Vec3 p = object().position();
  const eng::Vec3 rest = p == placed_ ? eng::Vec3{p.x - applied_.x, p.y - applied_.y, p.z} : p;
  eng::Vec2 px{0, 0};
  if (shaking_) {
    age_ += deltaTime();
    px = OffsetPx(age_);
    if (!(age_ < shake_time)) shaking_ = false;
  }
  const float ppu = object().get<eng::Camera>()->pixelsPerUnit();
  applied_ = ppu > 0 ? eng::Vec2{px.x / ppu, px.y / ppu} : eng::Vec2{0, 0};
  placed_ = {rest.x + applied_.x, rest.y + applied_.y, rest.z};
  object().setPosition(placed_);
}

}  // namespace game
