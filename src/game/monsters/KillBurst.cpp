/*
 * Compares the monster's health each frame with what was remembered from the frame before, and
 * spawns the burst only on the change from above 0 to 0 or below.
 */
#include "game/monsters/KillBurst.h"

#include <stdexcept>

#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/state/MonsterBase.h"

namespace game {

ENG_REGISTER(KillBurst);

void KillBurst::fields(eng::FieldVisitor& v) {
  v.field("burst", burst);
  v.field("burst_rise", burst_rise, eng::Range{-10, 10});
}

void KillBurst::loadAssets(eng::Assets&) {
  if (!object().get<MonsterBase>())
    throw std::invalid_argument(
        "a monster behaviour on the burst's object: it bursts at its death");
  if (!burst) throw eng::AssetFieldError("burst", "a template: \"@<template name>\" (the burst)");
}

void KillBurst::setup() {
  monster_ = object().get<MonsterBase>();
  // A monster set up without health counts as dead already, so its first frame makes no burst.
  alive_ = monster_->health > 0;
}

void KillBurst::frame() {
  const bool alive = monster_->health > 0;
  if (alive_ && !alive) scene().spawn(burst, object().position() + eng::Vec3{0, burst_rise, 0}, 0);
  // Stored after the test, so one death bursts once however long the body stays.
  alive_ = alive;
}

}  // namespace game
