/*
 * Keeps a winged monster at throwing distance from the hero. Stand and Walk each try a shot first,
 * then compare his horizontal offset with the reach to choose between walking and standing.
 * TryStartShot only raises flag_attack and restarts the cooldown; the fireball itself is made in
 * Attack. AfterDecision advances the cooldown, which the next shot attempt reads as
 * flag_attack_possible.
 */
#include "game/monsters/Monster_Imp_Fire.h"

#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/render/Sprite.h"
#include "game/monsters/MonsterAttackImpFire.h"

namespace game {

ENG_REGISTER(Monster_Imp_Fire);
ENG_OPERATION(Monster_Imp_Fire, DropCoin);
ENG_OPERATION(Monster_Imp_Fire, TurnOffFirewall);

// The standing ray (6) is longer than the reach (5). With the hero 5.5 units ahead, a ready imp
// shoots from where it stands, while one still cooling down walks closer.
const ImpKind Monster_Imp_Fire::kKind{
    .what = "fire imp",
    .hitState = "Monster_Imp_Fire_Hit",
    .attackState = "Monster_Imp_Fire_Attack",
    .afterDeathState = "Monster_Imp_Fire_After_Death",
    .standRay = 6,
    .walkRay = 1,
    .groundRay = 0.6f,
    .airRay = 0.5f,
    .landRadius = 0.5f,
    .deadLandRadius = 0.3f,
    .reach = 5,
    .windLift = 5,
    .tintR = 0.1f,
    .tintG = 0.1f,
    .tintB = 2,
    .elements = kImpFireElements,
    .coins = kImpFireCoins,
    .barHeight = 0.6f,
    .sort = MonsterSort::kFlyer,
};

void Monster_Imp_Fire::fields(eng::FieldVisitor& v) {
  v.field("health", health, eng::Range::atLeast(0));
  v.field("healthMax", healthMax, eng::Range::atLeast(0));
  v.field("power", power, eng::Range::atLeast(0));
  v.field("speed_default", speed_default, eng::Range{0, 100});
  v.field("speed_fire", speed_fire, eng::Range{0.1, 100});
  v.field("drop_item_coin", drop_item_coin);
  v.field("attack_imp_fire", attack_imp_fire);
  v.field("txt_damage", txt_damage);
  v.field("E_Mark", E_Mark);
  Constants(v);
}

void Monster_Imp_Fire::CheckAttack() const {
  if (!attack_imp_fire)
    throw eng::AssetFieldError("attack_imp_fire",
                               "a template: \"@<template name>\" (its fireball)");
}

// The shot comes before the ground check, so an imp without a platform below can still shoot but
// cannot start walking.
void Monster_Imp_Fire::Stand() {
  if (TryStartShot(HeroAhead(Facing(), kind().standRay))) {
    flag_idle = false;
    return;
  }
  if (!PlatformBelow(kind().groundRay)) return;
  const float dx = FaceHero();
  if (dx > kind().reach || dx < -kind().reach) {
    flag_idle = false;
    flag_walk = true;
    dir_move = dx > 0 ? 1.0f : -1.0f;
  }
}

// The shot ray is short here because walking ends once the hero is within reach: at an offset of
// 4.8 the imp goes idle, and Stand takes over with its longer ray.
void Monster_Imp_Fire::Walk() {
  if (TryStartShot(HeroAhead(dir_move, kind().walkRay))) {
    flag_walk = false;
    return;
  }
  const float dx = FaceHero();
  if (dx > kind().reach) {
    dir_move = 1;
  } else if (dx < -kind().reach) {
    dir_move = -1;
  } else {
    dir_move = 0;
    flag_walk = false;
    flag_idle = true;
  }
}

float Monster_Imp_Fire::FaceHero() {
  const float dx = HeroOffset();
  if (dx > 0)
    FaceRight();
  else if (dx < 0)
    FaceLeft();
  return dx;
}

bool Monster_Imp_Fire::TryStartShot(bool heroInSight) {
  if (!heroInSight || !flag_attack_possible) return false;
  time_attack = 0;
  flag_attack_possible = false;
  flag_attack = true;
  return true;
}

// The flag rises one step after the time is reached: the step that carries time_attack past
// delay_attack still leaves it false, and the next one sets it.
void Monster_Imp_Fire::AfterDecision() {
  if (time_attack < delay_attack) {
    flag_attack_possible = false;
    time_attack += deltaTime();
  } else {
    flag_attack_possible = true;
  }
}

// The fireball leaves in the direction the imp faces now, wherever the hero has gone since.
void Monster_Imp_Fire::Attack() {
  const eng::Vec3 p = object().position();
  const float f = Facing();
  // Facing is +1 or -1, so the same factor puts the ball one unit in front and gives its velocity
  // the right sign.
  eng::Object& ball = scene().spawn(attack_imp_fire, {p.x + f, p.y, 0}, object().rotation());
  if (auto* s = ball.get<eng::Sprite>()) s->flipX = sRend->flipX;
  if (auto* a = ball.get<MonsterAttackImpFire>()) a->power = power;
  if (auto* b = ball.get<eng::Body>()) b->setVelocity({f * speed_fire, 0});
}

}  // namespace game
