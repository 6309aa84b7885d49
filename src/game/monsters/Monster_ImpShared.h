#pragma once
// The steps both imp kinds run alike: reeling, dying, the end of an attack, thinking, landing
// from a throw, the thaw and the wind watch of the decision step, the animation parameters,
// the ice tint and the movement. Each kind keeps its own field list (the orders differ) and
// its own standing and walking decisions; these templates work on any class that declares
// the imps' fields under their names.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "game/monsters/MonsterCoins.h"
#include "game/monsters/MonsterDamage.h"

namespace game::imp {

/// What sets one imp kind apart in the shared steps: its state names, its sensing lengths
/// and its throw.
struct ImpKind {
  const char* hitState;         ///< hit animation state
  const char* attackState;      ///< attack animation state
  const char* afterDeathState;  ///< where the death animation rests; the coin drop starts there
  float standRay;               ///< standing front ray, layer "Player"
  float walkRay;                ///< walking front ray, layer "Player"
  float groundRay;              ///< ground check straight down
  float airRay;                 ///< airborne check straight down
  float landRadius;             ///< landing check while standing or reeling
  float deadLandRadius;         ///< landing check while dying
  float reach;                  ///< hero distance beyond which it walks toward him
  float windLift;               ///< upward impulse at the start of a throw, times `speed_wind`
  float tintR, tintG, tintB;    ///< material multipliers while slowed by ice
};

// Looked up by name on each cast (a handful of names a frame), so that they follow the layer
// settings of the run.
inline std::uint32_t PlatformMask() {
  return eng::PhysicsWorld::mask({"Platform", "PlatformFloating"});
}
inline std::uint32_t HeroMask() { return eng::PhysicsWorld::mask({"Player"}); }

// --- setup -----------------------------------------------------------------------------

/// Refuses an imp object without the parts its steps drive: a dynamic body, a solid capsule
/// (its contact volume), a sprite and an animator.
inline void RequireParts(const eng::Object& o, const std::string& kind) {
  const eng::Body* b = o.get<eng::Body>();
  const eng::Collider* c = o.get<eng::Collider>();
  const std::string missing = !b || b->type != eng::Body::kDynamic ? "a dynamic Body"
                              : !c || c->shape != eng::Collider::kCapsule || c->trigger
                                  ? "a solid capsule Collider"
                              : !o.get<eng::Sprite>()   ? "a Sprite"
                              : !o.get<eng::Animator>() ? "an Animator"
                                                        : "";
  if (!missing.empty())
    throw std::invalid_argument(missing + " on the " + kind +
                                "'s object: it flies, takes hits and shows itself with it");
}

/// Refuses a template field left empty: the imp makes copies of it.
inline void RequireTemplate(const eng::TemplateRef& t, const char* field, const char* what) {
  if (!t)
    throw eng::AssetFieldError(field,
                               std::string("a template: \"@<template name>\" (") + what + ")");
}

template <class Imp>
void TakeParts(Imp& m) {
  eng::Object& o = m.object();
  m.body = o.template get<eng::Body>();
  m.anim = o.template get<eng::Animator>();
  m.sRend = o.template get<eng::Sprite>();
  m.coll = o.template get<eng::Collider>();
  m.mat = m.sRend;  // the sprite holds the object's own material values
}

/// Monsters pass through coins and gems (a global switch, made by the first monster).
inline void PassThroughPickups() {
  constexpr int kMonster = 6, kPickup = 13;
  if (eng::LayerMatrix::collides(kMonster, kPickup))
    eng::LayerMatrix::setCollision(kMonster, kPickup, false);
}

/// The imp's own fields a damaging contact writes; a hit stops whatever it was doing,
/// thinking included.
template <class Imp>
MonsterIntake Intake(Imp& m) {
  return {m.health,
          m.flag_hit,
          m.flag_ice,
          m.time_ice_max,
          m.speed_ice,
          m.flag_wind,
          m.speed_wind,
          m.dir_wind,
          m.flag_in_firewall,
          {&m.flag_idle, &m.flag_attack, &m.flag_attack_did, &m.flag_walk, &m.flag_think}};
}

// --- sensing ---------------------------------------------------------------------------

/// -1 when the sprite is flipped (facing left), else +1.
template <class Imp>
float Facing(const Imp& m) {
  return m.sRend->flipX ? -1.0f : 1.0f;
}
template <class Imp>
void FaceRight(Imp& m) {
  m.sRend->flipX = false;
}
template <class Imp>
void FaceLeft(Imp& m) {
  m.sRend->flipX = true;
}

/// The hero as the active object tagged "Player"; null after his death has switched him off.
template <class Imp>
const eng::Object* Hero(const Imp& m) {
  return m.scene().findWithTag("Player");
}

/// How far the hero stands to the right of the imp (negative: to the left); 0 when he is
/// gone, so that the imp stands and waits.
template <class Imp>
float HeroOffset(const Imp& m) {
  const eng::Object* hero = Hero(m);
  return hero ? hero->position().x - m.object().position().x : 0.0f;
}

/// A ray from the imp's own position along (dir, 0) touches the hero.
template <class Imp>
bool HeroAhead(Imp& m, float dir, float length) {
  return m.scene().physics().rayHits(m.object().position().xy(), {dir, 0}, length, HeroMask());
}
/// A platform lies within `length` straight below the imp.
template <class Imp>
bool PlatformBelow(Imp& m, float length) {
  return m.scene().physics().rayHits(m.object().position().xy(), {0, -1}, length, PlatformMask());
}
/// A platform overlaps the circle of `radius` around the imp.
template <class Imp>
bool PlatformAround(Imp& m, float radius) {
  return static_cast<bool>(
      m.scene().physics().overlapCircle(m.object().position().xy(), radius, PlatformMask()));
}

// --- decision ----------------------------------------------------------------------------

template <class Imp>
void LowerWindFlags(Imp& m) {
  m.flag_wind = m.flag_wind_up = m.flag_wind_down = m.flag_wind_did = false;
}
template <class Imp>
void BeginThinking(Imp& m) {
  m.time_think = 0;
  m.flag_think = true;
}
template <class Imp>
bool Thrown(const Imp& m) {
  return m.flag_wind_down || m.flag_wind_up;
}
/// Dead in a wind state whose throw never lifted it: with its contact volume off it sinks, so
/// it lands as a thrown body does, or it would fall through the ground for ever.
template <class Imp>
bool StrandedByWind(const Imp& m) {
  return m.flag_wind && m.flag_wind_did && !Thrown(m) && m.body->velocity().y <= 0;
}

/// Standing and thinking: once the thinking period is over the imp walks again.
template <class Imp>
void Think(Imp& m) {
  m.time_think += m.deltaTime();
  if (m.time_think > m.time_think_max) {
    m.time_think = 0;
    m.flag_idle = m.flag_think = false;
    m.flag_walk = true;
  }
}

/// Standing after a throw: a platform within reach ends the throw and starts a thinking spell.
template <class Imp>
void LandStanding(Imp& m, const ImpKind& k) {
  if (!PlatformAround(m, k.landRadius)) return;
  LowerWindFlags(m);
  BeginThinking(m);
}

/// Reeling in the hit animation; with no health left, dying in it.
template <class Imp>
void Reel(Imp& m, const ImpKind& k) {
  const bool hitOver = m.anim->playedThrough(k.hitState);
  if (m.health <= 0) {
    m.coll->setEnabled(false);
    if (!m.flag_wind) m.body->setStatic(true);  // a thrown imp keeps falling until it lands
    if (hitOver) {
      m.flag_hit = false;
      m.flag_death = true;
    }
    if ((Thrown(m) || StrandedByWind(m)) && PlatformAround(m, k.landRadius)) {
      m.body->setStatic(true);
      LowerWindFlags(m);
    }
    return;
  }
  if (hitOver) {
    m.flag_idle = true;
    m.flag_hit = false;
    if (!m.flag_wind) BeginThinking(m);
  }
  if (Thrown(m) && PlatformAround(m, k.landRadius)) {
    LowerWindFlags(m);
    if (!m.flag_hit) BeginThinking(m);
  }
}

/// Dying: a thrown body comes to rest when it lands; the coin drop starts once the death
/// animation has reached its resting state.
template <class Imp>
void Die(Imp& m, const ImpKind& k) {
  if (Thrown(m) || StrandedByWind(m)) {
    if (PlatformAround(m, k.deadLandRadius)) {
      m.body->setStatic(true);
      LowerWindFlags(m);
    }
  } else if (!m.flag_drop && m.anim->isState(k.afterDeathState)) {
    m.flag_drop = true;
    m.callLater("DropCoin", kFirstCoinDelay);
  }
}

/// Attacking: back to standing once the attack animation has played through.
template <class Imp>
void EndAttack(Imp& m, const ImpKind& k) {
  if (!m.anim->playedThrough(k.attackState)) return;
  m.flag_attack = m.flag_attack_did = false;
  m.flag_idle = true;
}

/// Every state: the ice slow runs out after its time.
template <class Imp>
void Thaw(Imp& m) {
  if (m.flag_ice) {
    m.time_ice += m.deltaTime();
    if (m.time_ice > m.time_ice_max) {
      m.flag_ice = false;
      m.time_ice = m.time_ice_max = 0;
    }
  }
  if (!m.flag_ice) m.speed_ice = 1;
}

/// Every state: a thrown imp notes when it has left the ground and when it starts to fall.
template <class Imp>
void WatchWind(Imp& m, const ImpKind& k) {
  if (!m.flag_wind) {
    m.speed_wind = 1;
    return;
  }
  if (!PlatformBelow(m, k.airRay)) m.flag_wind_up = true;
  if (m.body->velocity().y < 0.1f && m.flag_wind_up) m.flag_wind_down = true;
}

// --- animation and movement ------------------------------------------------------------

/// The animation parameters from the main state (first raised flag). Returns true on the
/// attacking line, where the attack timing runs.
template <class Imp>
bool SetAnimParams(Imp& m) {
  const bool walk = !m.flag_idle && m.flag_walk;
  const bool hit = !m.flag_idle && !m.flag_walk && m.flag_hit;
  const bool death = !m.flag_idle && !m.flag_walk && !m.flag_hit && m.flag_death;
  const bool other = !m.flag_idle && !m.flag_walk && !m.flag_hit && !m.flag_death;
  m.anim->setBool("isWalking", walk);
  m.anim->setBool("isHit", hit);
  m.anim->setBool("isDeath", death);
  m.anim->setBool("isAttack", other && m.flag_attack);
  return other && m.flag_attack;
}

/// The attack animation is halfway through and has not made its attack object yet.
template <class Imp>
bool StrikeDue(const Imp& m, const ImpKind& k) {
  return !m.flag_attack_did && m.anim->isState(k.attackState) && m.anim->normalizedTime() >= 0.5f;
}

/// Last in the animation step: the slowed tint, or none.
template <class Imp>
void Tint(Imp& m, const ImpKind& k) {
  const bool ice = m.flag_ice;
  m.mat->setMaterialFloat("_R_Multi", ice ? k.tintR : 1.0f);
  m.mat->setMaterialFloat("_G_Multi", ice ? k.tintG : 1.0f);
  m.mat->setMaterialFloat("_B_Multi", ice ? k.tintB : 1.0f);
}

inline void CapHorizontal(eng::Body& b, float c) {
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

/// With nothing under its middle: the side (+1 right, -1 left) on which a platform lies within
/// `length` under the imp's flank, or 0 for none (or both).
template <class Imp>
float PlatformUnderFlank(Imp& m, float length) {
  const eng::Vec2 p = m.object().position().xy();
  const float w = 0.5f * m.coll->size.x * std::abs(m.object().scale().x) + kFlankSkin;
  eng::PhysicsWorld& physics = m.scene().physics();
  const bool right = physics.rayHits({p.x + w, p.y}, {0, -1}, length, PlatformMask());
  const bool left = physics.rayHits({p.x - w, p.y}, {0, -1}, length, PlatformMask());
  return right == left ? 0.0f : right ? 1.0f : -1.0f;
}

/// Off its feet and not falling: an imp caught by its flank on a platform's corner slips off
/// it, away from the platform, and drops.
template <class Imp>
void SlipOffCorner(Imp& m, const ImpKind& k) {
  eng::Body& b = *m.body;
  const eng::Vec2 v = b.velocity();
  if (v.y < -kHeldFall) return;
  const float side = PlatformUnderFlank(m, k.groundRay);
  if (side == 0 || v.x * side <= -kSlipSpeed) return;
  b.setVelocity({-side * kSlipSpeed, v.y});
}

/// Pushes once per frame: carried by wind, walking, or held in place; a dying imp on the
/// ground is left alone.
///
/// Walking and holding still need footing, a platform under the imp's middle (its ground
/// check). Off its feet, it is neither pushed nor held: it keeps the speed it had and falls.
/// Its capsule can catch a platform's top corner low on its flank, where the flank turns
/// straight, and rest there with its middle out beyond the platform's end: pushed into that
/// corner by its walk, held by the standing brake, or only resting there, it would hang
/// beside the platform for good, its ground check seeing nothing below, so that it never
/// started walking again. Caught so, it slips off the corner and drops instead.
template <class Imp>
void Move(Imp& m, const ImpKind& k) {
  eng::Body& b = *m.body;
  if (m.flag_wind) {
    if (!m.flag_wind_did) {
      m.flag_wind_did = true;
      b.addImpulse({0, k.windLift * m.speed_wind});
    }
    b.addImpulse({10 * m.dir_wind * m.speed_wind, 0});
    CapHorizontal(b, m.speed_default * m.speed_wind);
    return;
  }
  const bool walk = m.flag_walk, hold = !walk && (m.flag_idle || m.flag_hit || m.flag_attack);
  if (!walk && !hold) return;
  const bool footing = PlatformBelow(m, k.groundRay);
  if (!footing) SlipOffCorner(m, k);
  if (walk) {
    if (footing) b.addImpulse({10 * m.dir_move, 0});
    CapHorizontal(b, m.speed_default * m.speed_ice);
  } else if (footing) {
    const eng::Vec2 v = b.velocity();
    b.setVelocity({v.x * 0.1f, v.y});
  }
}

}  // namespace game::imp
