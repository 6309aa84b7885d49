#include "game/flow/MainCam.h"

#include "engine/core/GlobalState.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(MainCam);

namespace {
// The values above are constants, so they are already in place when this runs.
const bool kPositionReset = eng::GlobalState::onReset([x = MainCam::posx, y = MainCam::posy] {
  MainCam::posx = x;
  MainCam::posy = y;
});

/// The upper limit is tested first, so it wins when a designer sets the limits crosswise.
float Held(float v, float low, float high) { return v > high ? high : v < low ? low : v; }
}  // namespace

void MainCam::fields(eng::FieldVisitor& v) {
  v.field("limit_top", limit_top);
  v.field("limit_bottom", limit_bottom);
  v.field("limit_right", limit_right);
  v.field("limit_left", limit_left);
  v.field("offset_y", offset_y);
}

void MainCam::frame() {
  float y = Held(posy + offset_y, limit_bottom, limit_top);
  float x = Held(posx, limit_left, limit_right);
  object().setPosition({x, y, kDepth});
}

}  // namespace game
