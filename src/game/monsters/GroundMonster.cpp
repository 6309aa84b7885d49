/*
 * Drives a ground monster as a flag machine advanced once per frame. SetFlags picks one state from
 * the flags and may change them, SetAnim turns the result into animator parameters and makes the
 * attack object, and Move pushes or brakes the body; the marks follow in the late step. Trigger
 * contacts write into the same flags through Intake, so a hit changes what the next decision does.
 * Ice and wind run beside the main state with their own flags and speed factors. Shapes, reaches
 * and state names come from the GroundKind, while virtual hooks supply the attack and the dash.
 */
#include "game/monsters/GroundMonster.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/assets/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "game/monsters/MonsterAttackMelee.h"
#include "game/monsters/MonsterMarks.h"
#include "game/ui/DamageText.h"

namespace game {

namespace {
constexpr int kMonsterLayer = 6, kPickupLayer = 13;
constexpr float kSearchLength = 6;
/// The middle band of the field: a monster walking to the middle stands once inside it.
constexpr float kMiddle = 1;
/// Pushes, once per rendered frame.
constexpr float kWalkPush = 10, kWindPush = 10, kWindLift = 5;
/// Share of the horizontal speed kept each frame while standing, reeling or attacking.
constexpr float kStandDamping = 0.1f;
/// Below this vertical speed a thrown monster is coming down.
constexpr float kFalling = 0.1f;
/// Share of the attack animation at which the attack object is made.
constexpr float kAttackMoment = 0.5f;

const char* Text(bool b) { return b ? "true" : "false"; }

/// Caps the horizontal speed to ±c; above c it becomes c × over (the red goblin's dash).
void CapHorizontal(eng::Body& b, float c, float over = 1) {
  // Vertical speed is kept, and a speed within ±c is left alone. With c = 2 and over = 1.5, 1.9
  // stays 1.9, 2.3 becomes 3 and -2.3 becomes -3; the next frame 3 is again above 2 and is set to
  // 3 again.
  eng::Vec2 v = b.velocity();
  if (v.x > c)
    v.x = c * over;
  else if (v.x < -c)
    v.x = -(c * over);
  else
    return;
  b.setVelocity(v);
}
}  // namespace

// The base and the coin table read the parameter, not kind_: kind_ is declared last, so it is not
// yet constructed when they are initialised.
GroundMonster::GroundMonster(const GroundKind& kind)
    : MonsterBase({.health = 1,
                   .healthMax = 1,
                   .power = 1,
                   .speed_default = kind.speed,
                   .bar_height = kind.barHeight,
                   .sort = static_cast<int>(kind.sort)}),
      drop_table_coin(kind.coins),
      kind_(kind) {}

void GroundMonster::fields(eng::FieldVisitor& v) {
  v.field("health", health, eng::Range::atLeast(0));
  v.field("healthMax", healthMax, eng::Range::size());
  v.field("power", power, eng::Range::atLeast(0));
  v.field("speed_default", speed_default, eng::Range{0, 100});
  v.field("drop_item_coin", drop_item_coin);
  AttackField(v);
  v.field("txt_damage", txt_damage);
  v.field("E_Mark", E_Mark);
  v.field("Q_Mark", Q_Mark);
  Constants(v);
}

void GroundMonster::loadAssets(eng::Assets&) {
  const eng::Object& o = object();
  const eng::Body* b = o.get<eng::Body>();
  const eng::Collider* c = o.get<eng::Collider>();
  // Finds the first unsuitable part in this order. The frame steps use body, anim, sRend and coll
  // without null tests, so they rely on this check. The body must be dynamic because movement
  // works by impulses.
  std::string missing = !b || b->type != eng::Body::kDynamic ? "a dynamic Body"
                        : !c || c->trigger                   ? "a solid Collider"
                        : !o.get<eng::Sprite>()              ? "a Sprite"
                        : !o.get<eng::Animator>()            ? "an Animator"
                                                             : "";
  if (!missing.empty())
    throw std::invalid_argument(missing + " on the monster's object: it walks, is hit and " +
                                "is drawn with it");
  if (!txt_damage || !txt_damage.tpl->root().get<DamageText>())
    throw eng::AssetFieldError("txt_damage", "a template with a DamageText: \"@txt_damage\"");
  if (!drop_item_coin) throw eng::AssetFieldError("drop_item_coin", "a coin template");
  if (!E_Mark) throw eng::AssetFieldError("E_Mark", "an alert mark template");
  if (!Q_Mark) throw eng::AssetFieldError("Q_Mark", "a search mark template");
  CheckAttack();
  CheckConstants();
}

void GroundMonster::usedAnimStates(std::vector<std::string>& out) const {
  // A kind without a hit state has a null name here, and a std::string must not be built from
  // null.
  if (kind_.hitState) out.emplace_back(kind_.hitState);
  out.emplace_back(kind_.attackState);
  out.emplace_back(kind_.afterDeathState);
}

void GroundMonster::setup() {
  body = object().get<eng::Body>();
  anim = object().get<eng::Animator>();
  sRend = object().get<eng::Sprite>();
  coll = object().get<eng::Collider>();
  mat = sRend;
  // Pickups fall through monsters. A global switch: the first monster makes it.
  if (eng::LayerMatrix::collides(kMonsterLayer, kPickupLayer))
    eng::LayerMatrix::setCollision(kMonsterLayer, kPickupLayer, false);
  // Walking looks for the hero alone, standing also for the core. A walking monster therefore does
  // not stop for the core; it attacks it only from the standing state.
  playerMask = eng::LayerMatrix::mask({"Player"});
  frontMask = eng::LayerMatrix::mask({"Player", "Core"});
  platformMask = eng::LayerMatrix::mask({"Platform", "PlatformFloating"});
}

void GroundMonster::frame() {
  // The decision comes first so that animation and movement act on this frame's state, not the
  // last one's.
  SetFlags();
  SetAnim();
  Move();
}

void GroundMonster::lateFrame() { SetSigns(); }

void GroundMonster::onTriggerBegin(eng::Object& other) {
  TakeSpellHit(*this, other, kind_.elements, txt_damage, Intake());
}

void GroundMonster::onTriggerStay(eng::Object& other) {
  TakeFirewallHit(*this, other, txt_damage, Intake());
}

MonsterIntake GroundMonster::Intake() {
  // The entries of `lowered` are addresses of this monster's own flags. flag_idle has to be among
  // them: SetFlags tests it before flag_hit, so a hit on a standing monster would otherwise wait.
  // flag_death is not in the list.
  return {.health = health,
          .flag_hit = flag_hit,
          .flag_ice = flag_ice,
          .time_ice_max = time_ice_max,
          .speed_ice = speed_ice,
          .flag_wind = flag_wind,
          .speed_wind = speed_wind,
          .dir_wind = dir_wind,
          .flag_in_firewall = flag_in_firewall,
          .lowered = {&flag_idle, &flag_attack, &flag_attack_did, &flag_walk, &flag_find,
                      &flag_follow}};
}

void GroundMonster::TurnOffFirewall() { flag_in_firewall = false; }

void GroundMonster::DropCoin() { DropNextCoin(*this, drop_table_coin, count_drop, drop_item_coin); }

// --- the decision step ------------------------------------------------------------------

void GroundMonster::SetFlags() {
  // The first raised flag wins, so this order is the priority of the states. With none raised the
  // monster falls back to standing.
  if (flag_idle)
    Standing();
  else if (flag_hit)
    Reeling();
  else if (flag_death)
    Dying();
  else if (flag_attack)
    Attacking();
  else if (flag_walk)
    Walking();
  else
    flag_idle = true;
  // These run in whatever state was chosen, and after it: a wind flag raised here is first seen by
  // the state steps on the next frame.
  Ice();
  Wind();
}

// A running search comes first, then a landing still awaited, then a chase to resume. Only with
// none of these does the monster look ahead, so a thrown one starts no walk before it lands.
void GroundMonster::Standing() {
  if (flag_find) {
    SearchStanding();
  } else if (flag_wind_down || flag_wind_up) {
    if (Landed(kind_.landing)) {
      LowerWind();
      BeginSearch();
    }
  } else if (flag_follow) {
    flag_idle = false;
    flag_walk = true;
  } else {
    LookAhead();
  }
}

// Ends on the first frame the sum passes time_find_max; that frame casts no ray. flag_idle stays
// up on a timeout, so Standing moves on to its other branches next frame. On a sighting, Chase
// chooses the direction on the next frame.
void GroundMonster::SearchStanding() {
  time_find += deltaTime();
  if (time_find > time_find_max) {
    time_find = 0;
    flag_find = false;
  } else if (SeesHero()) {
    time_find = 0;
    flag_idle = false;
    flag_find = false;
    flag_follow = true;
    flag_walk = true;
  }
}

void GroundMonster::LookAhead() {
  // Tested before the ground check, so a target in front is attacked even while the monster is
  // still falling.
  if (IdleFront()) {
    flag_idle = false;
    flag_attack = true;
    return;
  }
  if (!OnGround()) return;  // still falling from the spawn point
  // Starts the walk only from outside the middle band: at x = -3.2 it turns right and walks, at x
  // = 0.4 it stays and repeats the front ray each frame.
  const float x = object().position().x;
  if (x < -kMiddle) {
    FaceRight();
    flag_idle = false;
    flag_walk = true;
  } else if (x > kMiddle) {
    FaceLeft();
    flag_idle = false;
    flag_walk = true;
  }
}

void GroundMonster::Reeling() {
  const bool windBorne = flag_wind_down || flag_wind_up;
  const bool hitOver = kind_.hitState && anim->playedThrough(kind_.hitState);
  if (health <= 0) {
    // Without its collider the body has nothing to rest on, so it is made static at once. One
    // carried by wind must keep moving and is frozen only when its landing circle meets a
    // platform.
    coll->setEnabled(false);
    if (!flag_wind) body->setStatic(true);
    if (hitOver) {
      flag_hit = false;
      flag_death = true;
    }
    if ((windBorne || StrandedByWind()) && Landed(kind_.landing)) {
      body->setStatic(true);
      LowerWind();
    }
    return;
  }
  if (hitOver) {
    flag_idle = true;
    flag_hit = false;
    // The search starts once both the reeling and the throw are over, in either order. If the
    // animation ends first, the monster stands and Standing begins the search at the landing; if
    // it lands first, the wind is lowered below and this line begins it later.
    if (!flag_wind) BeginSearch();
  }
  if (windBorne && Landed(kind_.landing)) {
    LowerWind();
    if (!flag_hit) BeginSearch();
  }
}

// A thrown body has to land before its coins start: the drop branch is reached only with the wind
// flags down, so at the earliest on the frame after the landing. flag_drop makes the drop start
// once.
void GroundMonster::Dying() {
  if (flag_wind_down || flag_wind_up || StrandedByWind()) {
    if (Landed(kind_.dyingLanding)) {
      body->setStatic(true);
      LowerWind();
    }
  } else if (!flag_drop && anim->isState(kind_.afterDeathState)) {
    flag_drop = true;
    callLater("DropCoin", kFirstCoinDelay);
  }
}

void GroundMonster::Attacking() {
  if (anim->playedThrough(kind_.attackState)) {
    // Clearing flag_attack_did lets the next attack make its own object. flag_follow is untouched,
    // so a monster that was chasing goes from standing straight back to the chase.
    flag_attack = false;
    flag_attack_did = false;
    flag_idle = true;
  }
}

void GroundMonster::Walking() {
  if (flag_follow)
    Chase();
  else
    WalkToMiddle();
}

void GroundMonster::Chase() {
  // The attack test uses the direction of the previous frame and comes before the search rays, so
  // a hero within reach is struck rather than approached.
  if (WalkFront(dir_move)) {
    flag_walk = false;
    flag_attack = true;
    SetDash(false);
    return;
  }
  // Left wins if both rays touch the hero. If neither does, the chase ends and a fresh search
  // starts from standing.
  const bool left = SearchLeft(), right = SearchRight();
  if (left) {
    dir_move = -1;
    FaceLeft();
    SetDash(true);
  } else if (right) {
    dir_move = 1;
    FaceRight();
    SetDash(true);
  } else {
    dir_move = 0;
    flag_walk = false;
    flag_follow = false;
    flag_idle = true;
    BeginSearch();
    SetDash(false);
  }
}

void GroundMonster::WalkToMiddle() {
  if (WalkFront(facing())) {
    flag_walk = false;
    flag_attack = true;
    return;
  }
  // A dash ends the step here, before the position test below could turn the monster toward the
  // middle or stop it.
  if (DashAhead()) return;
  // The direction is worked out anew each frame: at x = 1.2 it walks left with dir_move -1, and at
  // x = 1.0 it is inside the band and stands.
  const float x = object().position().x;
  if (x < -kMiddle) {
    FaceRight();
    dir_move = 1;
  } else if (x > kMiddle) {
    FaceLeft();
    dir_move = -1;
  } else {
    dir_move = 0;
    flag_walk = false;
    flag_idle = true;
  }
}

void GroundMonster::Ice() {
  if (flag_ice) {
    time_ice += deltaTime();
    if (time_ice > time_ice_max) {
      flag_ice = false;
      time_ice = 0;
      time_ice_max = 0;
    }
  }
  // Resetting the factor while no slow is active lets Move multiply by speed_ice without testing
  // the flag.
  if (!flag_ice) speed_ice = 1;
}

void GroundMonster::Wind() {
  // The two phases must come in this order. At the start of a throw the vertical speed may still
  // be below kFalling, and needing flag_wind_up first keeps that from counting as the descent.
  // flag_wind_up stays raised during the descent; LowerWind clears both.
  if (flag_wind && !GroundJustBelow()) {
    flag_wind_up = true;
    if (kind_.logsWind) eng::Log::debug(std::string("flag_wind_up: ") + Text(flag_wind_up));
  }
  if (body->velocity().y < kFalling && flag_wind_up) {
    flag_wind_down = true;
    if (kind_.logsWind) eng::Log::debug(std::string("flag_wind_down: ") + Text(flag_wind_down));
  }
  if (!flag_wind) speed_wind = 1;
}

// --- animation and movement -------------------------------------------------------------

void GroundMonster::SetAnim() {
  const bool hasHit = kind_.hitState != nullptr;
  // Writes all the parameters together, so a state left behind cannot keep its own one true.
  // "isHit" is written only for kinds with a hit state.
  auto params = [&](bool walking, bool hit, bool death, bool attack) {
    anim->setBool("isWalking", walking);
    if (hasHit) anim->setBool("isHit", hit);
    anim->setBool("isDeath", death);
    anim->setBool("isAttack", attack);
  };
  if (flag_idle) {
    params(false, false, false, false);
  } else if (flag_walk) {
    params(true, false, false, false);
    WhileWalking();
  } else if (hasHit && flag_hit) {
    params(false, true, false, false);
  } else if (flag_death) {
    params(false, false, true, false);
  } else {
    params(false, false, false, flag_attack);
    // The state test matters because the animator may still be in the previous animation, whose
    // time could already be past the half. flag_attack_did limits this to one object per attack.
    // At x = 2 with a reach of 0.5, facing left gives x = 1.5.
    if (flag_attack && !flag_attack_did && anim->normalizedTime() >= kAttackMoment &&
        anim->isState(kind_.attackState)) {
      flag_attack_did = true;
      const float f = facing();
      const eng::Vec3 p = object().position();
      SpawnAttack({p.x + kind_.attackReach * f, p.y + kind_.attackDrop, 0}, f);
    }
  }
  const bool slowed = flag_ice;
  // Written each frame, so the factor 1 brings the normal colour back as soon as the slow ends.
  mat->setMaterialFloat("_R_Multi", slowed ? kind_.iceR : 1);
  mat->setMaterialFloat("_G_Multi", slowed ? kind_.iceG : 1);
  mat->setMaterialFloat("_B_Multi", slowed ? kind_.iceB : 1);
}

void GroundMonster::Move() {
  // Wind overrides walking. The lift is given once per throw, while the sideways push repeats each
  // frame up to the cap: speed_default 2 with speed_wind 3 allows 6.
  if (flag_wind) {
    if (!flag_wind_did) {
      flag_wind_did = true;
      body->addImpulse({0, kWindLift * speed_wind});
    }
    body->addImpulse({kWindPush * dir_wind * speed_wind, 0});
    CapHorizontal(*body, speed_default * speed_wind);
  } else if (flag_walk) {
    body->addImpulse({kWalkPush * dir_move, 0});
    CapHorizontal(*body, speed_default * speed_ice, DashFactor());
  } else if (flag_idle || flag_hit || flag_attack) {
    // Braking is per frame: 2 becomes 0.2, then 0.02. Vertical speed is kept so that falling goes
    // on.
    const eng::Vec2 v = body->velocity();
    body->setVelocity({v.x * kStandDamping, v.y});
  }
}

void GroundMonster::SetSigns() {
  SetHoppingMark(*this, Alerted(), {E_Mark, temp_E, flag_exc}, time_mark);
  SetHoppingMark(*this, flag_find, {Q_Mark, temp_Q, flag_qs}, time_mark);
}

void GroundMonster::SpawnMelee(const eng::TemplateRef& blow, eng::Vec3 at) {
  eng::Object& a = scene().spawn(blow, at, object().rotation());
  // The blow takes the power the monster has now; a later change to the monster does not reach it.
  if (auto* m = a.get<MonsterAttackMelee>()) m->power = power;
  // The swipe is drawn for a blow to the right: mirror it with the monster.
  if (auto* s = a.get<eng::Sprite>()) s->flipX = sRend->flipX;
}

void GroundMonster::CheckMelee(const char* field, const eng::TemplateRef& blow) {
  // The component must sit on the template's root, since SpawnMelee looks for it on the spawned
  // object itself.
  if (!blow || !blow.tpl->root().get<MonsterAttackMelee>())
    throw eng::AssetFieldError(field,
                               "a template with a MonsterAttackMelee: \"@MonsterAttack_Melee\"");
}

// --- shared actions and sensing ---------------------------------------------------------

void GroundMonster::LowerWind() {
  // The four flags go down together. Leaving flag_wind_did up would rob the next throw of its
  // lift. speed_wind returns to 1 in Wind, later in the same SetFlags.
  flag_wind = false;
  flag_wind_up = false;
  flag_wind_down = false;
  flag_wind_did = false;
}

void GroundMonster::BeginSearch() {
  time_find = 0;
  flag_find = true;
}

void GroundMonster::FaceRight() { sRend->flipX = false; }
void GroundMonster::FaceLeft() { sRend->flipX = true; }
// Counts as facing right while sRend is still null, before setup.
float GroundMonster::facing() const { return sRend && sRend->flipX ? -1.0f : 1.0f; }

eng::Vec2 GroundMonster::At(eng::Vec2 offset) const {
  const eng::Vec3 p = object().position();
  return {p.x + offset.x, p.y + offset.y};
}

bool GroundMonster::Ray(eng::Vec2 from, eng::Vec2 dir, float length, std::uint32_t mask) const {
  return scene().physics().rayHits(At(from), dir, length, mask);
}

bool GroundMonster::SearchRight() const {
  return Ray(kind_.searchRightFrom, {1, 0}, kSearchLength, playerMask);
}
bool GroundMonster::SearchLeft() const {
  return Ray(kind_.searchLeftFrom, {-1, 0}, kSearchLength, playerMask);
}
bool GroundMonster::SeesHero() const { return SearchRight() || SearchLeft(); }

bool GroundMonster::IdleFront() const {
  return Ray(kind_.idleFront.from, {facing(), 0}, kind_.idleFront.length, frontMask);
}
bool GroundMonster::WalkFront(float dir) const {
  return Ray(kind_.walkFront.from, {dir, 0}, kind_.walkFront.length, playerMask);
}
bool GroundMonster::OnGround() const {
  return Ray(kind_.groundCheck.from, kind_.groundDir, kind_.groundCheck.length, platformMask);
}
bool GroundMonster::GroundJustBelow() const {
  return Ray({0, 0}, {0, -1}, kind_.airborneLength, platformMask);
}
bool GroundMonster::StrandedByWind() const {
  // Its throw is spent without lifting it off the ground: not rising, not airborne.
  return flag_wind && flag_wind_did && !flag_wind_up && !flag_wind_down && body->velocity().y <= 0;
}

bool GroundMonster::Landed(const GroundCircle& c) const {
  // Tells only that a platform touches the circle, not that the monster was ever in the air;
  // callers test the wind flags first.
  return static_cast<bool>(scene().physics().overlapCircle(At(c.at), c.radius, platformMask));
}

}  // namespace game
