/*
 * Holds the imp's table of numbers and the steps that are its own: standing, walking toward the
 * hero, striking and raising dust. Standing and walking hand over to each other and to the attack
 * by lowering one state flag and raising another. Both use the same reach around the hero, so the
 * distance that starts a walk is also the one that ends it.
 */
#include "game/monsters/Monster_Imp.h"

#include <string>

#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/monsters/MonsterAttackMelee.h"

namespace game {

ENG_REGISTER(Monster_Imp);
ENG_OPERATION(Monster_Imp, DropCoin);
ENG_OPERATION(Monster_Imp, TurnOffFirewall);

const ImpKind Monster_Imp::kKind{
    .what = "imp",
    .hitState = "Monster_Imp_Hit",
    .attackState = "Monster_Imp_Attack",
    .afterDeathState = "Monster_Imp_After_Death",
    .standRay = 1,
    .walkRay = 1,
    .groundRay = 0.5f,
    .airRay = 0.5f,
    .landRadius = 0.5f,
    .deadLandRadius = 0.3f,
    .reach = 0.5f,
    .windLift = 10,
    .tintR = 0.5f,
    .tintG = 0.5f,
    .tintB = 2,
    .elements = kImpElements,
    .coins = kImpCoins,
    .barHeight = 0.6f,
    .sort = MonsterSort::kFlyer,
};

namespace {
constexpr float kDustDrop = 0.5f;
}  // namespace

// The ranges keep health and power from being loaded as negative and hold speed_default within 0
// to 100.
void Monster_Imp::fields(eng::FieldVisitor& v) {
  v.field("health", health, eng::Range::atLeast(0));
  v.field("healthMax", healthMax, eng::Range::atLeast(0));
  v.field("power", power, eng::Range::atLeast(0));
  v.field("speed_default", speed_default, eng::Range{0, 100});
  v.field("drop_item_coin", drop_item_coin);
  v.field("attack_melee", attack_melee);
  v.field("txt_damage", txt_damage);
  v.field("E_Mark", E_Mark);
  v.field("dust", dust);
  Constants(v);
}

// Attack() spawns this template without a test of its own, so an empty one must be stopped at this
// check.
void Monster_Imp::CheckAttack() const {
  if (!attack_melee)
    throw eng::AssetFieldError("attack_melee", "a template: \"@<template name>\" (its hit box)");
}

void Monster_Imp::CheckOwn() const {
  if (!dust) throw eng::AssetFieldError("dust", "a template: \"@<template name>\" (its dust puff)");
}

// An attack is tried first and needs no platform; setting off does. With a reach of 0.5, a hero
// 0.8 to the right starts a walk with dir_move 1, while one at 0.3 leaves the imp standing.
void Monster_Imp::Stand() {
  if (HeroAhead(Facing(), kind().standRay)) {
    flag_idle = false;
    flag_attack = true;
    return;
  }
  if (!PlatformBelow(kind().groundRay)) return;
  const float dx = HeroOffset();
  if (dx > kind().reach) {
    FaceRight();
    flag_idle = false;
    flag_walk = true;
    dir_move = 1;
  } else if (dx < -kind().reach) {
    FaceLeft();
    flag_idle = false;
    flag_walk = true;
    dir_move = -1;
  }
}

// The ray is cast along dir_move as the previous step left it, before the direction is worked out
// again, so an imp that has just been passed by the hero turns first and can strike a step later.
void Monster_Imp::Walk() {
  if (HeroAhead(dir_move, kind().walkRay)) {
    flag_walk = false;
    flag_attack = true;
    return;
  }
  const float dx = HeroOffset();
  if (dx > kind().reach) {
    FaceRight();
    dir_move = 1;
  } else if (dx < -kind().reach) {
    FaceLeft();
    dir_move = -1;
  } else {
    // Within reach sideways but with no hit on the ray, for instance when the hero is higher up,
    // the imp stops. Without this band it would turn back and forth under him.
    dir_move = 0;
    flag_walk = false;
    flag_idle = true;
  }
}

// The blow appears Facing() units to the side: at x = 3 with a facing of -1 it is made at x = 2.
// It takes the imp's rotation, and its power is set on the copy, so the template keeps its own.
void Monster_Imp::Attack() {
  const eng::Vec3 p = object().position();
  eng::Object& blow = scene().spawn(attack_melee, {p.x + Facing(), p.y, 0}, object().rotation());
  if (auto* m = blow.get<MonsterAttackMelee>()) m->power = power;
}

// Time counts only while walking and is kept through pauses, so two short walks can add up to one
// puff.
void Monster_Imp::WhileAnimating() {
  if (flag_idle || !flag_walk) return;
  time_dust += deltaTime();
  if (time_dust <= time_dust_max) return;
  time_dust = 0;
  scene().spawn(dust, object().position() + eng::Vec3{0, -kDustDrop, 0}, 0);
}

}  // namespace game
