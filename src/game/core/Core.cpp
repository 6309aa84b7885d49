#include "game/core/Core.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/state/MonsterBlow.h"

namespace game {

ENG_REGISTER(Core);

namespace {
constexpr eng::Color kWhite{1, 1, 1, 1};
/// Green moves by this much each frame, down from white and back up from 0.
constexpr float kPulseStep = 0.01f;
}  // namespace

void Core::fields(eng::FieldVisitor& v) {
  v.field("health", health);
  v.field("health_max", health_max);
  v.field("invincibleTime", invincibleTime);
  v.field("hitTime", hitTime);
  v.field("explosion", explosion);
}

void Core::loadAssets(eng::Assets&) {
  if (!object().get<eng::Sprite>())
    throw std::invalid_argument("a Sprite on the core's object: it pulses and vanishes there");
  if (!explosion) throw eng::AssetFieldError("explosion", "a template: \"@<template name>\"");
}

void Core::setup() { sprite = object().get<eng::Sprite>(); }

// The colour pulse: from white the green falls each frame while the blue takes the green on,
// so the core runs toward magenta until the window's white reset. A tint is a multiplier of
// at most 1 here: the blue summed up without a cap would reach 30 within the second, which
// the renderer draws as a blue glare over the crystal (tint channels above 1 brighten), so
// the core looked violet all second and its own gold for the one white frame of each reset.
void Core::frame() {
  accTime += deltaTime();
  eng::Color c = sprite->color;
  if (c.g >= 1)
    animeColor = -kPulseStep;
  else if (c.g <= 0)
    animeColor = kPulseStep;
  sprite->color = {1, std::clamp(c.g + animeColor, 0.0f, 1.0f), std::min(1.0f, c.b + c.g), 1};
  if (accTime > hitTime) {
    accTime = 0;
    sprite->color = kWhite;
    isSpike = false;
  }
}

// The damage test, run for every step a contact lasts: blows remove themselves on their first
// contact, while a spike lying against the core hurts at most once per window.
void Core::onTriggerStay(eng::Object& other) {
  if (!(health > 0) || other.tag() != "Monster_Effect") return;
  const MonsterBlow* blow = other.get<MonsterBlow>();
  if (!blow || !blow->hurtsCore) return;
  if (blow->spike()) {
    if (isSpike) return;
    isSpike = true;
  }
  const float d = blow->power;
  if (!(d > 0)) return;
  health -= d;
  if (health <= 0) {
    sprite->enabled = false;
    if (explosion) scene().spawn(explosion, object().position(), 0);
  }
  accTime = 0;
}

}  // namespace game
