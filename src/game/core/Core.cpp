#include "game/core/Core.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/state/Cue.h"
#include "game/state/GameState.h"
#include "game/state/MonsterBlow.h"

namespace game {

ENG_REGISTER(Core);

namespace {
constexpr eng::Color kWhite{1, 1, 1, 1};
/// Green moves by this much each frame, down from white and back up from 0.
constexpr float kPulseStep = 0.01f;
/// The flash: a glare (tint channels above 1 brighten the crystal toward white) for the first
/// share of its time, then a red that fades back into the pulse.
constexpr eng::Color kFlashWhite{2.4f, 2.4f, 2.4f, 1};
constexpr eng::Color kFlashRed{2.2f, 0.45f, 0.45f, 1};
constexpr float kGlareShare = 0.3f;

eng::Color Mix(eng::Color a, eng::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

void Core::fields(eng::FieldVisitor& v) {
  v.field("health", health);
  v.field("health_max", health_max);
  v.field("invincibleTime", invincibleTime);
  v.field("hitTime", hitTime);
  v.field("explosion", explosion);
  v.field("flashTime", flashTime, eng::Range{0, 2});
}

void Core::loadAssets(eng::Assets&) {
  if (!object().get<eng::Sprite>())
    throw std::invalid_argument("a Sprite on the core's object: it pulses and vanishes there");
  if (!explosion) throw eng::AssetFieldError("explosion", "a template: \"@<template name>\"");
}

void Core::setup() {
  sprite = object().get<eng::Sprite>();
  pulse = sprite->color;
}

// The colour pulse: from white the green falls each frame while the blue takes the green on,
// so the core runs toward magenta until the window's white reset. A tint is a multiplier of
// at most 1 here: the blue summed up without a cap would reach 30 within the second, which
// the renderer draws as a blue glare over the crystal (tint channels above 1 brighten), so
// the core looked violet all second and its own gold for the one white frame of each reset.
void Core::frame() {
  accTime += deltaTime();
  const eng::Color c = pulse;
  if (c.g >= 1)
    animeColor = -kPulseStep;
  else if (c.g <= 0)
    animeColor = kPulseStep;
  pulse = {1, std::clamp(c.g + animeColor, 0.0f, 1.0f), std::min(1.0f, c.b + c.g), 1};
  if (accTime > hitTime) {
    accTime = 0;
    pulse = kWhite;
    isSpike = false;
  }
  if (flashAge >= 0) {
    flashAge += deltaTime();
    if (!(flashAge < flashTime)) flashAge = -1;
  }
  sprite->color = flashAge >= 0 ? FlashColor() : pulse;
}

// Glare first, then red handing back to the pulse's colour of the moment, so the flash ends
// on whatever the pulse has reached meanwhile.
eng::Color Core::FlashColor() const {
  const float glare = flashTime * kGlareShare;
  if (flashAge < glare) return kFlashWhite;
  return Mix(kFlashRed, pulse, (flashAge - glare) / (flashTime - glare));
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
  GameState::of(scene()).tally.coreDamage += std::min(d, health);  // the health it lost
  health -= d;
  RaiseCue(scene(), Cue::audio_core_hit);
  flashAge = 0;
  sprite->color = FlashColor();
  if (health <= 0) {
    sprite->enabled = false;
    if (explosion) scene().spawn(explosion, object().position(), 0);
  }
  accTime = 0;
}

}  // namespace game
