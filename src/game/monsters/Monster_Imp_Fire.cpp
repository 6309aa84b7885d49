#include "game/monsters/Monster_Imp_Fire.h"

#include "engine/core/Registry.h"
#include "game/monsters/MonsterAttackImpFire.h"
#include "game/monsters/MonsterDamage.h"
#include "game/monsters/MonsterMarks.h"
#include "game/monsters/Monster_ImpShared.h"

namespace game {

ENG_REGISTER(Monster_Imp_Fire);
ENG_OPERATION(Monster_Imp_Fire, DropCoin);
ENG_OPERATION(Monster_Imp_Fire, TurnOffFirewall);

namespace {
constexpr imp::ImpKind kImpFire{"Monster_Imp_Fire_Hit",
                                "Monster_Imp_Fire_Attack",
                                "Monster_Imp_Fire_After_Death",
                                /*standRay*/ 6,
                                /*walkRay*/ 1,
                                /*groundRay*/ 0.6f,
                                /*airRay*/ 0.5f,
                                /*landRadius*/ 0.5f,
                                /*deadLandRadius*/ 0.3f,
                                /*reach*/ 5,
                                /*windLift*/ 5,
                                /*tint*/ 0.1f,
                                0.1f,
                                2};
}  // namespace

// The round controller sets its walking speed (2) at spawn.
Monster_Imp_Fire::Monster_Imp_Fire()
    : MonsterBase({.bar_height = 0.6f, .sort = static_cast<int>(MonsterSort::kFlyer)}) {}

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

void Monster_Imp_Fire::loadAssets(eng::Assets&) {
  imp::RequireParts(object(), "fire imp");
  imp::RequireTemplate(drop_item_coin, "drop_item_coin", "the coin it drops");
  imp::RequireTemplate(attack_imp_fire, "attack_imp_fire", "its fireball");
  imp::RequireTemplate(txt_damage, "txt_damage", "its damage number");
  imp::RequireTemplate(E_Mark, "E_Mark", "its alert mark");
  CheckConstants();
}

void Monster_Imp_Fire::usedAnimStates(std::vector<std::string>& out) const {
  out.insert(out.end(), {kImpFire.hitState, kImpFire.attackState, kImpFire.afterDeathState});
}

void Monster_Imp_Fire::setup() {
  imp::TakeParts(*this);
  imp::PassThroughPickups();
}

void Monster_Imp_Fire::frame() {
  SetFlags();
  SetAnim();
  Move();
}

void Monster_Imp_Fire::lateFrame() { SetSigns(); }

void Monster_Imp_Fire::onTriggerBegin(eng::Object& other) {
  TakeSpellHit(*this, other, kImpFireElements, txt_damage, imp::Intake(*this));
}

void Monster_Imp_Fire::onTriggerStay(eng::Object& other) {
  TakeFirewallHit(*this, other, txt_damage, imp::Intake(*this));
}

// --- decision --------------------------------------------------------------------------

void Monster_Imp_Fire::SetFlags() {
  if (flag_idle)
    Stand();
  else if (flag_hit)
    imp::Reel(*this, kImpFire);
  else if (flag_death)
    imp::Die(*this, kImpFire);
  else if (flag_attack)
    imp::EndAttack(*this, kImpFire);
  else if (flag_walk)
    Walk();
  else
    flag_idle = true;
  imp::Thaw(*this);
  imp::WatchWind(*this, kImpFire);
  CoolDown();
}

void Monster_Imp_Fire::Stand() {
  if (flag_think) return imp::Think(*this);
  if (imp::Thrown(*this)) return imp::LandStanding(*this, kImpFire);
  if (TryStartShot(imp::HeroAhead(*this, imp::Facing(*this), kImpFire.standRay))) {
    flag_idle = false;
    return;
  }
  if (!imp::PlatformBelow(*this, kImpFire.groundRay)) return;
  const float dx = FaceHero();
  if (dx > kImpFire.reach || dx < -kImpFire.reach) {
    flag_idle = false;
    flag_walk = true;
    dir_move = dx > 0 ? 1.0f : -1.0f;
  }
}

void Monster_Imp_Fire::Walk() {
  if (TryStartShot(imp::HeroAhead(*this, dir_move, kImpFire.walkRay))) {
    flag_walk = false;
    return;
  }
  const float dx = FaceHero();
  if (dx > kImpFire.reach) {
    dir_move = 1;
  } else if (dx < -kImpFire.reach) {
    dir_move = -1;
  } else {
    dir_move = 0;
    flag_walk = false;
    flag_idle = true;
  }
}

float Monster_Imp_Fire::FaceHero() {
  const float dx = imp::HeroOffset(*this);
  if (dx > 0)
    imp::FaceRight(*this);
  else if (dx < 0)
    imp::FaceLeft(*this);
  return dx;
}

bool Monster_Imp_Fire::TryStartShot(bool heroInSight) {
  if (!heroInSight || !flag_attack_possible) return false;
  time_attack = 0;
  flag_attack_possible = false;
  flag_attack = true;
  return true;
}

// The cooldown runs in every state, reeling included; a hit does not reset it.
void Monster_Imp_Fire::CoolDown() {
  if (time_attack < delay_attack) {
    flag_attack_possible = false;
    time_attack += deltaTime();
  } else {
    flag_attack_possible = true;
  }
}

// --- animation -------------------------------------------------------------------------

void Monster_Imp_Fire::SetAnim() {
  if (imp::SetAnimParams(*this) && imp::StrikeDue(*this, kImpFire)) Shoot();
  imp::Tint(*this, kImpFire);
}

// The fireball leaves in the direction the imp faces now, wherever the hero has gone since.
void Monster_Imp_Fire::Shoot() {
  flag_attack_did = true;
  const eng::Vec3 p = object().position();
  const float f = imp::Facing(*this);
  eng::Object& ball = scene().spawn(attack_imp_fire, {p.x + f, p.y, 0}, object().rotation());
  if (auto* s = ball.get<eng::Sprite>()) s->flipX = sRend->flipX;
  if (auto* a = ball.get<MonsterAttackImpFire>()) a->power = power;
  if (auto* b = ball.get<eng::Body>()) b->setVelocity({f * speed_fire, 0});
}

// --- movement, marks, coins ------------------------------------------------------------

void Monster_Imp_Fire::Move() { imp::Move(*this, kImpFire); }

void Monster_Imp_Fire::SetSigns() { SetStillMark(*this, !flag_hit, {E_Mark, temp_E, flag_exc}); }

void Monster_Imp_Fire::DropCoin() {
  DropNextCoin(*this, drop_table_coin, count_drop, drop_item_coin);
}

void Monster_Imp_Fire::TurnOffFirewall() { flag_in_firewall = false; }

}  // namespace game
