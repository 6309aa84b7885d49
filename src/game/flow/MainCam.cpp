#include "game/flow/MainCam.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/state/GameState.h"
#include "game/state/MonsterBase.h"

namespace game {

ENG_REGISTER(MainCam);

namespace {
/// The upper limit is tested first, so it wins when a designer sets the limits crosswise.
float Held(float v, float low, float high) { return v > high ? high : v < low ? low : v; }
}  // namespace

void MainCam::fields(eng::FieldVisitor& v) {
  v.field("limit_top", limit_top);
  v.field("limit_bottom", limit_bottom);
  v.field("limit_right", limit_right);
  v.field("limit_left", limit_left);
  v.field("offset_y", offset_y);
  v.field("room_left", room_left);
  v.field("room_right", room_right);
  v.field("room_bottom", room_bottom);
  v.field("room_top", room_top);
  v.field("room_hud_top", room_hud_top, eng::Range{0, 0.9f});
  v.field("boss_reach", boss_reach, eng::Range{0, 100});
  v.field("hero_room", hero_room, eng::Range{0, 100});
  v.field("boss_pan", boss_pan, eng::Range::atLeast(0));
}

void MainCam::setup() {
  if (const auto* camera = object().get<eng::Camera>()) fieldSize_ = camera->orthographicSize;
}

bool MainCam::inRoom() const {
  const float posx = GameState::of(scene()).posx;
  return room_right > room_left && posx >= room_left && posx <= room_right;
}

void MainCam::frame() {
  auto* camera = object().get<eng::Camera>();
  if (inRoom() && camera) {
    ShowRoom();
    return;
  }
  if (camera && fieldSize_ > 0) camera->orthographicSize = fieldSize_;
  const GameState& st = GameState::of(scene());
  float y = Held(st.posy + offset_y, limit_bottom, limit_top);
  const float want = BossShift(st.posx);
  const float step = boss_pan * deltaTime();
  shift_ = want > shift_ ? std::min(want, shift_ + step) : std::max(want, shift_ - step);
  float x = Held(st.posx + shift_, limit_left, limit_right);
  object().setPosition({x, y, kDepth});
}

float MainCam::BossShift(float x) const {
  const auto* camera = object().get<eng::Camera>();
  if (boss_reach <= 0 || !camera) return 0;
  const eng::Object* boss = nullptr;
  static const eng::KeptTag kMonster{"Monster"};
  for (const eng::Object* o : scene().everyWithTag(kMonster)) {
    const auto* m = o->get<MonsterBase>();
    if (o->active() && !o->removing() && m && m->Sort() == MonsterSort::kBoss && m->health > 0) {
      boss = o;
      break;
    }
  }
  if (!boss) return 0;
  const float half = camera->orthographicSize * static_cast<float>(camera->pixelWidth()) /
                     static_cast<float>(std::max(1, camera->pixelHeight()));
  const float bx = boss->position().x;
  // The least shift that brings the boss and its reach inside the view...
  float shift = 0;
  if (bx + boss_reach > x + half) shift = bx + boss_reach - (x + half);
  if (bx - boss_reach < x - half) shift = bx - boss_reach - (x - half);
  // ...unless the hero would leave the view: a boss still far off is shown by its pointer,
  // as every monster out of sight is.
  return std::abs(shift) <= std::max(0.0f, half - hero_room) ? shift : 0;
}

void MainCam::ShowRoom() {
  auto& camera = *object().get<eng::Camera>();
  const float aspect = static_cast<float>(camera.pixelWidth()) /
                       static_cast<float>(std::max(1, camera.pixelHeight()));
  const float clear = 1 - room_hud_top;
  // Half the view's height: enough for the room's height below the HUD, and for its width.
  const float size = std::max({fieldSize_, (room_top - room_bottom) / (2 * clear),
                               (room_right - room_left) / (2 * aspect)});
  camera.orthographicSize = size;
  // The room's middle at the middle of the part of the screen the HUD leaves clear.
  const float x = (room_left + room_right) / 2;
  const float y = (room_bottom + room_top) / 2 + size * room_hud_top;
  object().setPosition({x, y, kDepth});
}

}  // namespace game
