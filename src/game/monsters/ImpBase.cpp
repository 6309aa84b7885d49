#include "game/monsters/ImpBase.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "game/monsters/MonsterMarks.h"

namespace game {

namespace {

// Looked up by name on each cast (a handful of names a frame), so that they follow the layer
// settings of the run.
std::uint32_t PlatformMask() { return eng::PhysicsWorld::mask({"Platform", "PlatformFloating"}); }
std::uint32_t HeroMask() { return eng::PhysicsWorld::mask({"Player"}); }

/// Refuses a template field left empty: the imp makes copies of it.
void RequireTemplate(const eng::TemplateRef& t, const char* field, const char* what) {
  if (!t)
    throw eng::AssetFieldError(field,
                               std::string("a template: \"@<template name>\" (") + what + ")");
}

void CapHorizontal(eng::Body& b, float c) {
  eng::Vec2 v = b.velocity();
  if (v.x > c)
    v.x = c;
  else if (v.x < -c)
    v.x = -c;
  else
    return;
  b.setVelocity(v);
}

// An imp held up at a platform's end by its flank, with nothing under its middle, lets go
// at this speed, away from the platform; one already falling faster than `kHeldFall` is left
// alone.
constexpr float kSlipSpeed = 1.0f, kHeldFall = 0.5f;
// How far past its capsule's side the imp feels for a platform under its flank: the collision
// skin on both shapes and a little more.
constexpr float kFlankSkin = 0.05f;

}  // namespace

// The round controller sets the walking speed at spawn.
ImpBase::ImpBase(const ImpKind& kind)
    : MonsterBase({.bar_height = kind.barHeight, .sort = static_cast<int>(kind.sort)}),
      drop_table_coin(kind.coins),
      kind_(kind) {}

// --- setup -------------------------------------------------------------------------------

void ImpBase::loadAssets(eng::Assets&) {
  // The parts its steps drive: a dynamic body, a solid capsule (its contact volume), a
  // sprite and an animator.
  const eng::Object& o = object();
  const eng::Body* b = o.get<eng::Body>();
  const eng::Collider* c = o.get<eng::Collider>();
  const std::string missing = !b || b->type != eng::Body::kDynamic ? "a dynamic Body"
                              : !c || c->shape != eng::Collider::kCapsule || c->trigger
                                  ? "a solid capsule Collider"
                              : !o.get<eng::Sprite>()   ? "a Sprite"
                              : !o.get<eng::Animator>() ? "an Animator"
                                                        : "";
  if (!missing.empty())
    throw std::invalid_argument(missing + " on the " + kind_.what +
                                "'s object: it flies, takes hits and shows itself with it");
  RequireTemplate(drop_item_coin, "drop_item_coin", "the coin it drops");
  CheckAttack();
  RequireTemplate(txt_damage, "txt_damage", "its damage number");
  RequireTemplate(E_Mark, "E_Mark", "its alert mark");
  CheckOwn();
  CheckConstants();
}

void ImpBase::usedAnimStates(std::vector<std::string>& out) const {
  out.insert(out.end(), {kind_.hitState, kind_.attackState, kind_.afterDeathState});
}

void ImpBase::setup() {
  eng::Object& o = object();
  body = o.get<eng::Body>();
  anim = o.get<eng::Animator>();
  sRend = o.get<eng::Sprite>();
  coll = o.get<eng::Collider>();
  mat = sRend;  // the sprite holds the object's own material values
  LetPickupsFallThrough();
}

void ImpBase::frame() {
  SetFlags();
  SetAnim();
  Move();
}

void ImpBase::lateFrame() { SetSigns(); }

void ImpBase::onTriggerBegin(eng::Object& other) {
  TakeSpellHit(*this, other, kind_.elements, txt_damage, Intake());
}

void ImpBase::onTriggerStay(eng::Object& other) {
  TakeFirewallHit(*this, other, txt_damage, Intake());
}

MonsterIntake ImpBase::Intake() {
  return {health,           flag_hit,
          flag_ice,         time_ice_max,
          speed_ice,        flag_wind,
          speed_wind,       dir_wind,
          flag_in_firewall, {&flag_idle, &flag_attack, &flag_attack_did, &flag_walk, &flag_think}};
}

void ImpBase::DropCoin() { DropNextCoin(*this, drop_table_coin, count_drop, drop_item_coin); }

void ImpBase::TurnOffFirewall() { flag_in_firewall = false; }

// --- sensing -------------------------------------------------------------------------------

float ImpBase::Facing() const { return sRend->flipX ? -1.0f : 1.0f; }
void ImpBase::FaceRight() { sRend->flipX = false; }
void ImpBase::FaceLeft() { sRend->flipX = true; }

float ImpBase::HeroOffset() const {
  // The hero as the active object tagged "Player"; none after his death has switched him off.
  static const eng::KeptTag kPlayer{"Player"};
  const eng::Object* hero = scene().findWithTag(kPlayer);
  return hero ? hero->position().x - object().position().x : 0.0f;
}

bool ImpBase::HeroAhead(float dir, float length) const {
  return scene().physics().rayHits(object().position().xy(), {dir, 0}, length, HeroMask());
}

bool ImpBase::PlatformBelow(float length) const {
  return scene().physics().rayHits(object().position().xy(), {0, -1}, length, PlatformMask());
}

bool ImpBase::PlatformAround(float radius) const {
  return static_cast<bool>(
      scene().physics().overlapCircle(object().position().xy(), radius, PlatformMask()));
}

// --- decision --------------------------------------------------------------------------------

void ImpBase::SetFlags() {
  if (flag_idle) {
    if (flag_think)
      Think();
    else if (Thrown())
      LandStanding();
    else
      Stand();
  } else if (flag_hit) {
    Reel();
  } else if (flag_death) {
    Die();
  } else if (flag_attack) {
    EndAttack();
  } else if (flag_walk) {
    Walk();
  } else {
    flag_idle = true;
  }
  Thaw();
  WatchWind();
  AfterDecision();
}

void ImpBase::LowerWindFlags() {
  flag_wind = flag_wind_up = flag_wind_down = flag_wind_did = false;
}

void ImpBase::BeginThinking() {
  time_think = 0;
  flag_think = true;
}

bool ImpBase::StrandedByWind() const {
  return flag_wind && flag_wind_did && !Thrown() && body->velocity().y <= 0;
}

void ImpBase::Think() {
  time_think += deltaTime();
  if (time_think > time_think_max) {
    time_think = 0;
    flag_idle = flag_think = false;
    flag_walk = true;
  }
}

void ImpBase::LandStanding() {
  if (!PlatformAround(kind_.landRadius)) return;
  LowerWindFlags();
  BeginThinking();
}

// Reeling in the hit animation; with no health left, dying in it.
void ImpBase::Reel() {
  const bool hitOver = anim->playedThrough(kind_.hitState);
  if (health <= 0) {
    coll->setEnabled(false);
    if (!flag_wind) body->setStatic(true);  // a thrown imp keeps falling until it lands
    if (hitOver) {
      flag_hit = false;
      flag_death = true;
    }
    if ((Thrown() || StrandedByWind()) && PlatformAround(kind_.landRadius)) {
      body->setStatic(true);
      LowerWindFlags();
    }
    return;
  }
  if (hitOver) {
    flag_idle = true;
    flag_hit = false;
    if (!flag_wind) BeginThinking();
  }
  if (Thrown() && PlatformAround(kind_.landRadius)) {
    LowerWindFlags();
    if (!flag_hit) BeginThinking();
  }
}

// Dying: a thrown body comes to rest when it lands; the coin drop starts once the death
// animation has reached its resting state.
void ImpBase::Die() {
  if (Thrown() || StrandedByWind()) {
    if (PlatformAround(kind_.deadLandRadius)) {
      body->setStatic(true);
      LowerWindFlags();
    }
  } else if (!flag_drop && anim->isState(kind_.afterDeathState)) {
    flag_drop = true;
    callLater("DropCoin", kFirstCoinDelay);
  }
}

// Attacking: back to standing once the attack animation has played through.
void ImpBase::EndAttack() {
  if (!anim->playedThrough(kind_.attackState)) return;
  flag_attack = flag_attack_did = false;
  flag_idle = true;
}

// Every state: the ice slow runs out after its time.
void ImpBase::Thaw() {
  if (flag_ice) {
    time_ice += deltaTime();
    if (time_ice > time_ice_max) {
      flag_ice = false;
      time_ice = time_ice_max = 0;
    }
  }
  if (!flag_ice) speed_ice = 1;
}

// Every state: a thrown imp notes when it has left the ground and when it starts to fall.
void ImpBase::WatchWind() {
  if (!flag_wind) {
    speed_wind = 1;
    return;
  }
  if (!PlatformBelow(kind_.airRay)) flag_wind_up = true;
  if (body->velocity().y < 0.1f && flag_wind_up) flag_wind_down = true;
}

// --- animation and movement ----------------------------------------------------------------

void ImpBase::SetAnim() {
  if (SetAnimParams() && StrikeDue()) {
    flag_attack_did = true;
    Attack();
  }
  WhileAnimating();
  Tint();
}

bool ImpBase::SetAnimParams() {
  const bool walk = !flag_idle && flag_walk;
  const bool hit = !flag_idle && !flag_walk && flag_hit;
  const bool death = !flag_idle && !flag_walk && !flag_hit && flag_death;
  const bool other = !flag_idle && !flag_walk && !flag_hit && !flag_death;
  anim->setBool("isWalking", walk);
  anim->setBool("isHit", hit);
  anim->setBool("isDeath", death);
  anim->setBool("isAttack", other && flag_attack);
  return other && flag_attack;
}

bool ImpBase::StrikeDue() const {
  return !flag_attack_did && anim->isState(kind_.attackState) && anim->normalizedTime() >= 0.5f;
}

// Last in the animation step: the slowed tint, or none.
void ImpBase::Tint() {
  const bool ice = flag_ice;
  mat->setMaterialFloat("_R_Multi", ice ? kind_.tintR : 1.0f);
  mat->setMaterialFloat("_G_Multi", ice ? kind_.tintG : 1.0f);
  mat->setMaterialFloat("_B_Multi", ice ? kind_.tintB : 1.0f);
}

float ImpBase::PlatformUnderFlank(float length) const {
  const eng::Vec2 p = object().position().xy();
  const float w = 0.5f * coll->size.x * std::abs(object().scale().x) + kFlankSkin;
  eng::PhysicsWorld& physics = scene().physics();
  const bool right = physics.rayHits({p.x + w, p.y}, {0, -1}, length, PlatformMask());
  const bool left = physics.rayHits({p.x - w, p.y}, {0, -1}, length, PlatformMask());
  return right == left ? 0.0f : right ? 1.0f : -1.0f;
}

// Off its feet and not falling: an imp caught by its flank on a platform's corner slips off
// it, away from the platform, and drops.
void ImpBase::SlipOffCorner() {
  eng::Body& b = *body;
  const eng::Vec2 v = b.velocity();
  if (v.y < -kHeldFall) return;
  const float side = PlatformUnderFlank(kind_.groundRay);
  if (side == 0 || v.x * side <= -kSlipSpeed) return;
  b.setVelocity({-side * kSlipSpeed, v.y});
}

// Pushes once per frame: carried by wind, walking, or held in place; a dying imp on the
// ground is left alone.
//
// Walking and holding still need footing, a platform under the imp's middle (its ground
// check). Off its feet, it is neither pushed nor held: it keeps the speed it had and falls.
// Its capsule can catch a platform's top corner low on its flank, where the flank turns
// straight, and rest there with its middle out beyond the platform's end: pushed into that
// corner by its walk, held by the standing brake, or only resting there, it would hang
// beside the platform for good, its ground check seeing nothing below, so that it never
// started walking again. Caught so, it slips off the corner and drops instead.
void ImpBase::Move() {
  eng::Body& b = *body;
  if (flag_wind) {
    if (!flag_wind_did) {
      flag_wind_did = true;
      b.addImpulse({0, kind_.windLift * speed_wind});
    }
    b.addImpulse({10 * dir_wind * speed_wind, 0});
    CapHorizontal(b, speed_default * speed_wind);
    return;
  }
  const bool walk = flag_walk, hold = !walk && (flag_idle || flag_hit || flag_attack);
  if (!walk && !hold) return;
  const bool footing = PlatformBelow(kind_.groundRay);
  if (!footing) SlipOffCorner();
  if (walk) {
    if (footing) b.addImpulse({10 * dir_move, 0});
    CapHorizontal(b, speed_default * speed_ice);
  } else if (footing) {
    const eng::Vec2 v = b.velocity();
    b.setVelocity({v.x * 0.1f, v.y});
  }
}

void ImpBase::SetSigns() { SetStillMark(*this, !flag_hit, {E_Mark, temp_E, flag_exc}); }

}  // namespace game
