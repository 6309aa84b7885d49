/*
 * Drives the boss by a set of flags stepped once a frame: SetFlags decides, SetAnim turns that
 * into animator parameters and attacks, SetActions moves the body and CheckTime runs the timers.
 * The usual round is to think, walk closer if the hero is far, then draw a weighted pattern and
 * think again. Within a pattern the animator's current state says which step is due. Hits arrive
 * through the trigger methods and flag_hit, which HitStep turns into a stagger, a death or
 * nothing; a death ends in DropItem, which removes the boss.
 */
#include "game/boss/Monster_Boss1.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "game/boss/Boss1Magic.h"
#include "game/monsters/MonsterAttackMelee.h"
#include "game/monsters/MonsterDamage.h"
#include "game/spells/HeroSpell.h"
#include "game/state/GameState.h"
#include "game/ui/DamageText.h"

namespace game {

ENG_REGISTER(Monster_Boss1);
ENG_OPERATION(Monster_Boss1, DropItem);
ENG_OPERATION(Monster_Boss1, TurnOffFirewall);

namespace {

// The animation states the patterns, the stagger and the death wait on.
constexpr const char* kIdle = "Monster_Boss1_Idle";
constexpr const char* kPreMotion = "Monster_Boss1_PreMotion";
constexpr const char* kRun = "Monster_Boss1_Run";
constexpr const char* kAttack = "Monster_Boss1_Attack";
constexpr const char* kMagicBlade = "Monster_Boss1_Magic_Blade";
constexpr const char* kMagicFire = "Monster_Boss1_Magic_Fire";
constexpr const char* kMagicLightning = "Monster_Boss1_Magic_Lightning";
constexpr const char* kHit = "Monster_Boss1_Hit";
constexpr const char* kAfterDeath = "Monster_Boss1_After_Death";

constexpr const char* kBoolParams[] = {"isWalk",      "isRun", "isAttack",
                                       "isPremotion", "isHit", "isDeath"};
constexpr const char* kMagicParam = "isMagic";
/// Values of "isMagic".
constexpr int kNoMagic = 0, kBladeMagic = 1, kFireMagic = 2, kLightningMagic = 3;

/// Beyond this horizontal distance from the hero the boss walks instead of attacking.
constexpr float kReach = 10;
/// A charge has arrived within this horizontal distance of its goal.
constexpr float kArrival = 0.6f;
constexpr float kChargeFactor = 2.5f;
/// The sword blow's offset from the boss, ahead of it.
constexpr float kBlowReach = 1.6f, kBlowRise = 0.5f;
/// Points of the play time at which the blow and each magic come.
constexpr float kBlowPoint = 0.4f, kMagicPoint = 0.5f;
/// Where each magic starts: ahead of the boss, or above the hero.
constexpr float kBladeReach = 1.0f, kBladeRise = 0.25f, kFireReach = 0.6f, kLightningHeight = 5;
/// Per-frame walking push and the damping of standing.
constexpr float kWalkImpulse = 10, kStandDamping = 0.1f;
constexpr float kIceR = 0.5f, kIceG = 0.5f, kIceB = 2;
constexpr float kDropDelay = 0.1f;
constexpr float kLootRise = 0.6f;
/// The loot's pop: a sideways force of 40 k - 80 for k in 0..4, and 200 upward.
constexpr int kPopWays = 5;
constexpr float kPopStep = 40, kPopSide = 80, kPopUp = 200;
/// Share of full health the final beam takes per contact.
constexpr float kBeamShare = 0.3f;
/// The boss answers ice as a goblin does; it is never thrown.
constexpr const MonsterElements& kBossElements = kGoblinElements;

/// A number as the debug log writes it: the shortest form that reads back the same. (Not
/// std::to_chars: the browser build's standard library has none for floating point.)
std::string Num(float f) {
  char buf[32];
  // Nine significant digits are enough to bring back any finite float, so the loop has an exact
  // text by then at the latest; 0.35f already stops at two. A NaN equals nothing and runs through
  // to nine.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  return buf;
}

void RequireTemplate(const eng::TemplateRef& t, const char* field, const char* what) {
  if (!t)
    throw eng::AssetFieldError(field,
                               std::string("a template: \"@<template name>\" (") + what + ")");
}

}  // namespace

// --- data --------------------------------------------------------------------------------

// It stands three units tall: its bar floats clear of its horns.
Monster_Boss1::Monster_Boss1()
    : MonsterBase({.bar_height = 1.9f, .sort = static_cast<int>(MonsterSort::kBoss)}) {}

// Multiplies what is there now, so a second call would compound. It has to come before setup:
// SetLevel reads gamelevel once there for the pattern rates, while Think reads it anew for each
// think time.
void Monster_Boss1::ScaleForLevel(float factor, int level) {
  for (float* f : {&health, &healthMax, &power_melee, &power_blade, &power_fire, &power_lightning})
    *f *= factor;
  gamelevel = level;
}

void Monster_Boss1::fields(eng::FieldVisitor& v) {
  v.field("health", health, eng::Range::atLeast(0));
  v.field("healthMax", healthMax, eng::Range::size());
  v.field("power_melee", power_melee, eng::Range::atLeast(0));
  v.field("power_blade", power_blade, eng::Range::atLeast(0));
  v.field("power_fire", power_fire, eng::Range::atLeast(0));
  v.field("power_lightning", power_lightning, eng::Range::atLeast(0));
  v.field("speed_default", speed_default, eng::Range{0, 100});
  v.field("gamelevel", gamelevel, eng::Range::atLeast(0));
  v.field("speed_blade", speed_blade, eng::Range{0, 100});
  v.field("speed_fire", speed_fire, eng::Range{0, 100});
  v.field("speed_lightning", speed_lightning, eng::Range{0, 100});
  v.field("drop_item_gold", drop_item_gold);
  v.field("drop_item_firegem", drop_item_firegem);
  v.field("drop_item_icegem", drop_item_icegem);
  v.field("drop_item_windgem", drop_item_windgem);
  v.field("attack_melee", attack_melee);
  v.field("magic_blade", magic_blade);
  v.field("magic_fire", magic_fire);
  v.field("magic_lightning", magic_lightning);
  v.field("txt_damage", txt_damage);
  v.field("title", title);
  Constants(v);
}

void Monster_Boss1::loadAssets(eng::Assets& assets) {
  const eng::Object& o = object();
  const eng::Body* b = o.get<eng::Body>();
  const eng::Collider* c = o.get<eng::Collider>();
  const eng::Animator* a = o.get<eng::Animator>();
  const std::string missing = !b || b->type != eng::Body::kDynamic ? "a dynamic Body"
                              : !c || c->shape != eng::Collider::kCapsule || c->trigger
                                  ? "a solid capsule Collider"
                              : !o.get<eng::Sprite>() ? "a Sprite"
                              : !a                    ? "an Animator"
                                                      : "";
  if (!missing.empty())
    throw std::invalid_argument(missing +
                                " on the boss's object: it walks, takes hits and shows itself "
                                "with it");
  // These checks come before the uses of tpl below, which would otherwise go through an empty
  // reference.
  RequireTemplate(drop_item_gold, "drop_item_gold", "its gold drop");
  RequireTemplate(drop_item_firegem, "drop_item_firegem", "its fire gem drop");
  RequireTemplate(drop_item_icegem, "drop_item_icegem", "its ice gem drop");
  RequireTemplate(drop_item_windgem, "drop_item_windgem", "its wind gem drop");
  RequireTemplate(attack_melee, "attack_melee", "its sword blow");
  RequireTemplate(magic_blade, "magic_blade", "its blade");
  RequireTemplate(magic_fire, "magic_fire", "its fire ball");
  RequireTemplate(magic_lightning, "magic_lightning", "its lightning");
  RequireTemplate(txt_damage, "txt_damage", "its damage number");
  if (title.empty())
    throw eng::AssetFieldError("title",
                               "the boss's name, a text its bar and its entrance show: "
                               "\"Morgrath, the Iron Warden\"");
  CheckConstants();
  if (!attack_melee.tpl->root().get<MonsterAttackMelee>())
    throw eng::AssetFieldError("attack_melee", "a template with a MonsterAttackMelee");
  if (!txt_damage.tpl->root().get<DamageText>())
    throw eng::AssetFieldError("txt_damage", "a template with a DamageText");
  for (const eng::TemplateRef* t :
       {&drop_item_gold, &drop_item_firegem, &drop_item_icegem, &drop_item_windgem})
    if (!t->tpl->root().get<eng::Body>())
      throw eng::AssetFieldError("drop_item_" + t->tpl->root().name(),
                                 "a pickup template with a Body (the drop pops it up)");
  if (!a->graph() && a->graphName.empty()) return;  // the animator reports that itself
  const eng::AnimGraph& g = a->graph() ? *a->graph() : assets.animGraph(a->graphName);
  auto require = [&](const char* name, eng::AnimParameter::Type type, const char* kind) {
    const int i = g.parameterIndex(name);
    if (i < 0 || g.parameters[static_cast<std::size_t>(i)].type != type)
      throw std::invalid_argument(std::string("a ") + kind + " parameter \"" + name +
                                  "\" in graph '" + g.name + "': the boss's patterns drive it");
  };
  for (const char* p : kBoolParams) require(p, eng::AnimParameter::Type::Bool, "bool");
  require(kMagicParam, eng::AnimParameter::Type::Int, "int");
}

void Monster_Boss1::usedAnimStates(std::vector<std::string>& out) const {
  out.insert(out.end(), {kIdle, kPreMotion, kRun, kAttack, kMagicBlade, kMagicFire, kMagicLightning,
                         kHit, kAfterDeath});
}

void Monster_Boss1::setup() {
  eng::Object& o = object();
  body = o.get<eng::Body>();
  anim = o.get<eng::Animator>();
  sRend = o.get<eng::Sprite>();
  coll = o.get<eng::Collider>();
  mat = sRend;  // the sprite holds the object's own material values
  SetLevel();
  LetPickupsFallThrough();
}

void Monster_Boss1::frame() {
  // The order matters: the animation step acts on the flags just decided, the movement on a charge
  // begun or ended in that step, and a think that runs out in CheckTime is taken up by SetFlags on
  // the next frame.
  SetFlags();
  SetAnim();
  SetActions();
  CheckTime();
}

// --- level -------------------------------------------------------------------------------

float Monster_Boss1::ThinkTime(int level) { return level <= 10 ? 5.0f : level <= 20 ? 3.0f : 1.0f; }

std::array<float, Monster_Boss1::kPatterns> Monster_Boss1::PatternRates(int level) {
  // Entry i is the weight of pattern i + 1. The zeros hold patterns 5 and 6 back up to level 10,
  // and pattern 7 up to level 20.
  if (level <= 10) return {0.4f, 0.2f, 0.2f, 0.2f, 0, 0, 0};
  if (level <= 20) return {0.35f, 0.15f, 0.15f, 0.15f, 0.1f, 0.1f, 0};
  return {0.3f, 0.1f, 0.1f, 0.1f, 0.15f, 0.15f, 0.1f};
}

void Monster_Boss1::SetLevel() {
  pattern_rate = PatternRates(gamelevel);
  // Summed in the same order as in SetPattern, so the running sum there reaches this value and a
  // draw of the full total still finds a pattern.
  pattern_total = 0;
  for (float w : pattern_rate) pattern_total += w;
}

int Monster_Boss1::SetPattern(float rate) {
  eng::Log::debug("Rate Result: " + Num(rate));
  // Walks the weights until the running sum reaches the rate. At level 5 a rate of 0.5 passes 0.4
  // and stops at 0.6, which gives pattern 2. A result of 0 means that the rate lay beyond the
  // whole sum.
  float sum = 0;
  for (int i = 0; i < kPatterns; ++i) {
    eng::Log::debug("Setting Pattern ID..(" + std::to_string(i) + ")");
    sum += pattern_rate[static_cast<std::size_t>(i)];
    eng::Log::debug("temp: " + Num(sum));
    if (sum >= rate) return i + 1;
  }
  return 0;
}

// --- decision ----------------------------------------------------------------------------

const eng::Object* Monster_Boss1::Hero() const { return scene().findWithTag("Player"); }

float Monster_Boss1::Facing() const { return sRend->flipX ? -1.0f : 1.0f; }

void Monster_Boss1::FaceRight() {
  // flipX and dir_move change together: Facing aims attacks by the sprite and Push moves by
  // dir_move, so one without the other would send the boss backwards.
  sRend->flipX = false;
  dir_move = 1;
}

void Monster_Boss1::FaceLeft() {
  sRend->flipX = true;
  dir_move = -1;
}

void Monster_Boss1::SetFlags() {
  // While a dying boss is still in its hit state, nothing new is decided.
  if (flag_death && anim->isState(kHit)) return;
  const eng::Object* hero = Hero();
  if (!hero) return StandStill();
  // flag_in_pattern stays up after a pattern has ended, so idle and walking must be tested before
  // it. Restart catches the frame after a stagger, which lowers all three.
  if (flag_idle)
    Think(*hero);
  else if (flag_walk)
    WalkOn(*hero);
  else if (flag_in_pattern)
    ChoosePattern();
  else
    Restart();
}

void Monster_Boss1::StandStill() {
  // Nobody to fight: no think, no walk, no new pattern; a pattern under way plays out.
  flag_walk = flag_think = flag_think_done = flag_in_pattern = false;
  // An attack raises flag_idle itself when it ends; raising it here in mid-pattern would make
  // SetAnim reset the parameters and break the pattern off.
  if (!flag_attack) flag_idle = true;
}

void Monster_Boss1::Think(const eng::Object& hero) {
  const float x = object().position().x, hx = hero.position().x;
  if (!flag_think) {
    flag_think = true;
    time_think = 0;
    time_think_max = ThinkTime(gamelevel);
    // The hero's present x becomes the goal of a charge that may follow. Neither this goal nor the
    // facing is renewed between here and the attack, so a hero who moves during the think can slip
    // away from it.
    pos_run = hx;
    if (x < hx)
      FaceRight();
    else
      FaceLeft();
    return;
  }
  if (!flag_think_done) return;
  flag_idle = flag_think = flag_think_done = false;
  // The distance is taken afresh after the think: a hero 9.9 away is attacked, one 10 away is
  // walked to.
  if (std::fabs(hx - x) < kReach)
    flag_in_pattern = true;
  else
    flag_walk = true;
}

void Monster_Boss1::WalkOn(const eng::Object& hero) {
  const float x = object().position().x, hx = hero.position().x;
  if (std::fabs(hx - x) < kReach) {
    // Coming within reach does not attack at once: idle with flag_think down starts a fresh think,
    // with a new goal for a charge.
    flag_walk = false;
    flag_idle = true;
  } else if (hx > x) {
    FaceRight();
  } else {
    FaceLeft();
  }
}

void Monster_Boss1::ChoosePattern() {
  // flag_attack means that a pattern has been drawn and AttackStep is playing it; without this
  // stop a new one would be drawn each frame.
  if (flag_attack) return;
  eng::Log::debug("In Pattern !");
  const float rate = scene().services().random.range(0.0f, pattern_total);
  id_attack = SetPattern(rate);
  eng::Log::debug("Attack ID: " + std::to_string(id_attack));
  if (id_attack >= 1 && id_attack <= kPatterns) {
    flag_idle = false;
    flag_attack = true;
  } else {
    flag_in_pattern = false;
    flag_idle = true;
  }
}

void Monster_Boss1::Restart() {
  flag_walk = flag_in_pattern = flag_think = flag_think_done = false;
  flag_idle = true;
}

// --- animation: patterns -----------------------------------------------------------------

void Monster_Boss1::SetAnim() {
  if (flag_idle)
    ResetParams(false, false);
  else if (flag_walk)
    ResetParams(true, false);
  else if (flag_attack)
    AttackStep();
  Tint();
  // Comes after the branches above, since the idle reset lowers "isHit" each frame and HitStep
  // must have the last word.
  if (flag_hit) HitStep();
  // flag_drop has the drop scheduled once, though this state is seen on frame after frame.
  if (flag_death && !flag_drop && anim->isState(kAfterDeath)) {
    flag_drop = true;
    callLater("DropItem", kDropDelay);
  }
}

void Monster_Boss1::ResetParams(bool walk, bool hit) {
  // Writes the whole set, so that nothing raised by a broken-off pattern stays up to pull the
  // animator into another state.
  anim->setBool("isWalk", walk);
  anim->setBool("isRun", false);
  anim->setBool("isAttack", false);
  anim->setBool("isPremotion", false);
  anim->setInt(kMagicParam, kNoMagic);
  anim->setBool("isHit", hit);
  anim->setBool("isDeath", false);
}

void Monster_Boss1::AttackStep() {
  const float t = anim->normalizedTime();
  if (anim->isState(kIdle)) {
    OpenPattern();
  } else if (anim->isState(kPreMotion)) {
    if (t >= 1) EndPreMotion();
  } else if (anim->isState(kRun)) {
    RunOn();
  } else if (anim->isState(kAttack)) {
    // The blow is tested before the end, for the sake of long frames: if t jumps from 0.3 to 1.2,
    // the sword still strikes first and the pattern ends on a later frame. flag_attack_did keeps
    // it to one blow per attack.
    if (t >= kBlowPoint && !flag_attack_did)
      Swing();
    else if (t >= 1 && flag_attack_did)
      EndPattern();
  } else if (anim->isState(kMagicBlade) || anim->isState(kMagicFire) ||
             anim->isState(kMagicLightning)) {
    if (t >= kMagicPoint && !flag_attack_did)
      CastMagic();
    else if (t >= 1 && flag_attack_did)
      MagicDone();
  }
}

void Monster_Boss1::OpenPattern() {
  if (id_attack < 1 || id_attack > kPatterns) return;
  // The patterns: 1 charges and swings, 2 casts the blade, 3 the fire ball, 4 the lightning, 5 the
  // lightning and then the blade, 6 the lightning and then the fire ball, 7 winds up, casts the
  // blade and then charges.
  const bool windUp = id_attack == 1 || id_attack == 7;
  const int magic = id_attack == 2                     ? kBladeMagic
                    : id_attack == 3                   ? kFireMagic
                    : id_attack >= 4 && id_attack <= 6 ? kLightningMagic
                                                       : kNoMagic;
  anim->setBool("isWalk", false);
  anim->setBool("isRun", false);
  anim->setBool("isAttack", false);
  anim->setBool("isPremotion", windUp);
  anim->setInt(kMagicParam, magic);
  anim->setBool("isHit", false);
  anim->setBool("isDeath", false);
}

void Monster_Boss1::EndPreMotion() {
  anim->setBool("isPremotion", false);
  if (id_attack == 1) {
    anim->setBool("isRun", true);
    speed_run = kChargeFactor;
    flag_run = true;
  } else {
    anim->setInt(kMagicParam, kBladeMagic);
  }
}

void Monster_Boss1::RunOn() {
  const float x = object().position().x;
  const bool right = !sRend->flipX;
  // Passing the goal counts as arriving, since one step may leap over the 0.6 window: facing right
  // with the goal at 4, both x = 3.5 and x = 5 end the run.
  const bool arrived =
      std::fabs(x - pos_run) < kArrival || (right && x > pos_run) || (!right && x < pos_run);
  if (!arrived) return;
  speed_run = 1;
  flag_run = false;
  anim->setBool("isRun", false);
  // Pattern 7 gets here with its blade value still set, because MagicDone leaves this parameter
  // alone before a charge.
  anim->setInt(kMagicParam, kNoMagic);
  anim->setBool("isAttack", true);
}

void Monster_Boss1::Swing() {
  flag_attack_did = true;
  const eng::Vec3 p = object().position();
  eng::Object& blow = scene().spawn(attack_melee, {p.x + Facing() * kBlowReach, p.y + kBlowRise, 0},
                                    object().rotation());
  // The boss leaves the core be: its sword passes the crystal by.
  if (auto* m = blow.get<MonsterAttackMelee>()) {
    m->power = power_melee;
    m->hurtsCore = false;
  }
  GameState::of(scene()).kickCamera();
}

void Monster_Boss1::CastMagic() {
  const int id = id_attack;
  // Only a magic state still playing after the last step has moved on (to the charge) gets
  // here with another id: it makes nothing, and the attack goes on unguarded.
  if (id < 2 || id > kPatterns) return;
  eng::Log::debug("Magic ID: " + std::to_string(id));
  // Raised before any launch, so that lightning with no hero to fall on also counts as cast and
  // the pattern can end.
  flag_attack_did = true;
  const eng::Vec3 p = object().position();
  const float f = Facing(), rot = object().rotation();
  auto launch = [&](const eng::TemplateRef& t, eng::Vec3 at, bool flip, float strength,
                    eng::Vec2 velocity) {
    eng::Object& m = scene().spawn(t, at, rot);
    if (flip)
      if (auto* s = m.get<eng::Sprite>()) s->flipX = sRend->flipX;
    if (auto* magic = Boss1Magic::Of(m)) magic->power = strength;
    if (auto* b = m.get<eng::Body>()) b->setVelocity(velocity);
    GameState::of(scene()).kickCamera();
  };
  if (id == 2 || id == 7) {
    launch(magic_blade, {p.x + f * kBladeReach, p.y + kBladeRise, 0}, true, power_blade,
           {f * speed_blade, 0});
  } else if (id == 3) {
    launch(magic_fire, {p.x + f * kFireReach, p.y, 0}, true, power_fire, {f * speed_fire, 0});
  } else if (const eng::Object* hero = Hero()) {
    const eng::Vec3 h = hero->position();
    launch(magic_lightning, {h.x, h.y + kLightningHeight, 0}, false, power_lightning,
           {0, -speed_lightning});
  }
}

void Monster_Boss1::MagicDone() {
  // These are the single magics and also the second half of a pair, which carries the id of the
  // single one.
  if (id_attack >= 2 && id_attack <= 4) {
    flag_attack = flag_attack_did = false;
    id_attack = 0;
    flag_idle = true;
    anim->setInt(kMagicParam, kNoMagic);
  } else if (id_attack == 5 || id_attack == 6) {
    // The second magic of the pair: 5 goes on with a blade, 6 with a fire ball.
    const int old = id_attack;
    flag_attack_did = false;
    // From 5 this gives id 2 with "isMagic" 1, from 6 id 3 with "isMagic" 2. The attack goes on as
    // the plain blade or fire pattern and ends in the first branch.
    id_attack = old - 3;
    anim->setInt(kMagicParam, old - 4);
  } else {
    // After the wind-up blade, the charge (it aims where the hero stood when the think began).
    flag_attack_did = false;
    id_attack = 1;
    speed_run = kChargeFactor;
    flag_run = true;
    anim->setBool("isRun", true);
  }
}

void Monster_Boss1::EndPattern() {
  flag_attack = flag_attack_did = false;
  flag_idle = true;
  anim->setBool("isAttack", false);
}

// --- animation: tint, stagger, death ----------------------------------------------------

void Monster_Boss1::Tint() {
  mat->setMaterialFloat("_R_Multi", flag_ice ? kIceR : 1);
  mat->setMaterialFloat("_G_Multi", flag_ice ? kIceG : 1);
  mat->setMaterialFloat("_B_Multi", flag_ice ? kIceB : 1);
}

void Monster_Boss1::HitStep() {
  if (anim->isState(kHit)) {
    // The stagger plays out whole: a reset earlier in this step may have lowered "isHit",
    // and the hit state leaves as soon as it is low.
    if (anim->normalizedTime() < 1) return anim->setBool("isHit", true);
    // A killing blow that landed while a stagger played ends in death all the same.
    if (health <= 0) flag_death = true;
    if (flag_death)
      anim->setBool("isDeath", true);
    else
      anim->setBool("isHit", false);
    flag_hit = false;
    return;
  }
  if (health <= 0) {
    // Hits on a boss already dying still count, but do not start its fall over again: a hero
    // who keeps firing would otherwise hold it in the hit animation and the level with it.
    if (flag_death) {
      flag_hit = false;
      return;
    }
    ResetParams(false, true);
    flag_death = true;
    return;
  }
  // Health in tenths of the full amount, cut to a whole number. With the border at 8 and healthMax
  // 1000, a health of 790 gives 7 and staggers, 710 gives 7 again and does not, 690 gives 6 and
  // does. A zero healthMax gives 0 instead of a division by zero.
  const int tenth = healthMax > 0 ? static_cast<int>(health / healthMax * 10) : 0;
  if (tenth < hit_border)
    Stagger(tenth);
  else
    flag_hit = false;
}

void Monster_Boss1::Stagger(int tenth) {
  ResetParams(false, true);
  // One blow through several tenths costs one stagger, since the border drops straight to the
  // tenth reached.
  hit_border = tenth;
  // Whatever was under way is given up, not resumed: with these flags down, Restart leads back to
  // a new think.
  flag_attack = flag_attack_did = flag_idle = flag_walk = flag_run = false;
  flag_think = flag_think_done = flag_in_pattern = false;
}

// --- movement and timers -----------------------------------------------------------------

void Monster_Boss1::SetActions() {
  // flag_hit and flag_death outrank a walk or a charge, whose flags may still be up when the blow
  // lands.
  if (flag_idle || flag_hit || flag_death)
    Damp();
  else if (flag_walk)
    Push(speed_default * speed_ice);
  else if (flag_attack) {
    if (flag_run)
      Push(speed_default * speed_run * speed_ice);
    else
      Damp();
  }
}

void Monster_Boss1::Damp() {
  const eng::Vec2 v = body->velocity();
  // Only the sideways speed is braked, from 5 to 0.5 to 0.05 in two calls; the vertical speed is
  // kept so that the boss still falls normally.
  body->setVelocity({kStandDamping * v.x, v.y});
}

void Monster_Boss1::Push(float limit) {
  body->addImpulse({kWalkImpulse * dir_move, 0});
  const eng::Vec2 v = body->velocity();
  // The impulse adds up from frame to frame, so the sideways speed is cut to the limit in both
  // directions. With speed_default 2 and speed_ice 1, a charge is held to 2 * 2.5 = 5.
  if (v.x > limit)
    body->setVelocity({limit, v.y});
  else if (v.x < -limit)
    body->setVelocity({-limit, v.y});
}

void Monster_Boss1::CheckTime() {
  const float dt = deltaTime();
  if (flag_think) {
    time_think += dt;
    if (time_think > time_think_max) {
      time_think = time_think_max = 0;
      flag_think_done = true;
    }
  }
  if (flag_ice) {
    time_ice += dt;
    if (time_ice > time_ice_max) {
      time_ice = 0;
      flag_ice = false;
      speed_ice = 1;
    }
  }
}

// --- damage and loot ---------------------------------------------------------------------

MonsterIntake Monster_Boss1::Intake(bool& wind, float& speed_wind, float& dir_wind) {
  return {health, flag_hit,   flag_ice, time_ice_max,     speed_ice,
          wind,   speed_wind, dir_wind, flag_in_firewall, {}};
}

void Monster_Boss1::onTriggerBegin(eng::Object& other) {
  // The beam is sorted out first and does not reach TakeSpellHit, so it is charged once, as a
  // share of full health.
  if (const auto* spell = other.get<HeroSpell>();
      other.tag() == "Effect" && spell && spell->effect() == SpellEffect::kBeam)
    return TakeBeam();
  // Wind only hurts the boss: it is never thrown, so every tornado contact counts.
  bool wind = false;
  float speed_wind = 1, dir_wind = 0;
  TakeSpellHit(*this, other, kBossElements, txt_damage, Intake(wind, speed_wind, dir_wind));
}

void Monster_Boss1::onTriggerStay(eng::Object& other) {
  bool wind = false;
  float speed_wind = 1, dir_wind = 0;
  TakeFirewallHit(*this, other, txt_damage, Intake(wind, speed_wind, dir_wind));
}

void Monster_Boss1::TakeBeam() {
  // A share of healthMax, not of what is left: from 1000 of 1000, successive contacts leave 700,
  // 400, 100 and then less than nothing.
  health -= kBeamShare * healthMax;
  ApplyDamage(*this, 0, txt_damage, health);  // 0 reads "Critical!"
  flag_hit = true;
}

void Monster_Boss1::TurnOffFirewall() { flag_in_firewall = false; }

void Monster_Boss1::DropItem() {
  eng::Random& random = scene().services().random;
  const int a = random.range(0, 100);
  const eng::TemplateRef* loot[kDrops] = {&drop_item_gold, &drop_item_firegem, &drop_item_icegem,
                                          &drop_item_windgem};
  int sum = 0;
  // A running sum picks at most one item. With a table of 40, 30, 20, 10, for example, a draw of
  // 65 passes 40 and stops at 70, the fire gem. A draw at or above the whole sum drops nothing.
  for (int i = 0; i < kDrops; ++i) {
    sum += drop_table[static_cast<std::size_t>(i)];
    if (a >= sum) continue;
    eng::Object& item =
        scene().spawn(*loot[i], object().position() + eng::Vec3{0, kLootRise, 0}, 0);
    const int k = random.range(0, kPopWays);
    if (auto* b = item.get<eng::Body>())
      b->addForce({kPopStep * static_cast<float>(k) - kPopSide, kPopUp});
    break;
  }
  // Counted off here and not at the killing blow, so the boss counts as alive until its fall has
  // played and the drop is made.
  GameState& state = GameState::of(scene());
  state.monster_lives -= 1;
  state.tally.felled += 1;
  scene().remove(object());
}

}  // namespace game
