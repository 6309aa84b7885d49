#include "game/monsters/Monster_Imp.h"

#include "engine/core/Registry.h"
#include "game/monsters/MonsterAttackMelee.h"
#include "game/monsters/MonsterDamage.h"
#include "game/monsters/MonsterMarks.h"
#include "game/monsters/Monster_ImpShared.h"

namespace game {

ENG_REGISTER(Monster_Imp);
ENG_OPERATION(Monster_Imp, DropCoin);
ENG_OPERATION(Monster_Imp, TurnOffFirewall);

namespace {
constexpr imp::ImpKind kImp{"Monster_Imp_Hit",
                            "Monster_Imp_Attack",
                            "Monster_Imp_After_Death",
                            /*standRay*/ 1,
                            /*walkRay*/ 1,
                            /*groundRay*/ 0.5f,
                            /*airRay*/ 0.5f,
                            /*landRadius*/ 0.5f,
                            /*deadLandRadius*/ 0.3f,
                            /*reach*/ 0.5f,
                            /*windLift*/ 10,
                            /*tint*/ 0.5f,
                            0.5f,
                            2};
constexpr float kDustDrop = 0.5f;
}  // namespace

// The round controller sets its walking speed (3.5) at spawn.
Monster_Imp::Monster_Imp()
    : MonsterBase({.bar_height = 0.6f, .sort = static_cast<int>(MonsterSort::kFlyer)}) {}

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

void Monster_Imp::loadAssets(eng::Assets&) {
  imp::RequireParts(object(), "imp");
  imp::RequireTemplate(drop_item_coin, "drop_item_coin", "the coin it drops");
  imp::RequireTemplate(attack_melee, "attack_melee", "its hit box");
  imp::RequireTemplate(txt_damage, "txt_damage", "its damage number");
  imp::RequireTemplate(E_Mark, "E_Mark", "its alert mark");
  imp::RequireTemplate(dust, "dust", "its dust puff");
  CheckConstants();
}

void Monster_Imp::usedAnimStates(std::vector<std::string>& out) const {
  out.insert(out.end(), {kImp.hitState, kImp.attackState, kImp.afterDeathState});
}

void Monster_Imp::setup() {
  imp::TakeParts(*this);
  imp::PassThroughPickups();
}

void Monster_Imp::frame() {
  SetFlags();
  SetAnim();
  Move();
}

void Monster_Imp::lateFrame() { SetSigns(); }

void Monster_Imp::onTriggerBegin(eng::Object& other) {
  TakeSpellHit(*this, other, kImpElements, txt_damage, imp::Intake(*this));
}

void Monster_Imp::onTriggerStay(eng::Object& other) {
  TakeFirewallHit(*this, other, txt_damage, imp::Intake(*this));
}

// --- decision --------------------------------------------------------------------------

void Monster_Imp::SetFlags() {
  if (flag_idle)
    Stand();
  else if (flag_hit)
    imp::Reel(*this, kImp);
  else if (flag_death)
    imp::Die(*this, kImp);
  else if (flag_attack)
    imp::EndAttack(*this, kImp);
  else if (flag_walk)
    Walk();
  else
    flag_idle = true;
  imp::Thaw(*this);
  imp::WatchWind(*this, kImp);
}

void Monster_Imp::Stand() {
  if (flag_think) return imp::Think(*this);
  if (imp::Thrown(*this)) return imp::LandStanding(*this, kImp);
  if (imp::HeroAhead(*this, imp::Facing(*this), kImp.standRay)) {
    flag_idle = false;
    flag_attack = true;
    return;
  }
  if (!imp::PlatformBelow(*this, kImp.groundRay)) return;
  const float dx = imp::HeroOffset(*this);
  if (dx > kImp.reach) {
    imp::FaceRight(*this);
    flag_idle = false;
    flag_walk = true;
    dir_move = 1;
  } else if (dx < -kImp.reach) {
    imp::FaceLeft(*this);
    flag_idle = false;
    flag_walk = true;
    dir_move = -1;
  }
}

void Monster_Imp::Walk() {
  if (imp::HeroAhead(*this, dir_move, kImp.walkRay)) {
    flag_walk = false;
    flag_attack = true;
    return;
  }
  const float dx = imp::HeroOffset(*this);
  if (dx > kImp.reach) {
    imp::FaceRight(*this);
    dir_move = 1;
  } else if (dx < -kImp.reach) {
    imp::FaceLeft(*this);
    dir_move = -1;
  } else {
    dir_move = 0;
    flag_walk = false;
    flag_idle = true;
  }
}

// --- animation -------------------------------------------------------------------------

void Monster_Imp::SetAnim() {
  if (imp::SetAnimParams(*this) && imp::StrikeDue(*this, kImp)) Strike();
  if (!flag_idle && flag_walk) RaiseDust();
  imp::Tint(*this, kImp);
}

void Monster_Imp::Strike() {
  flag_attack_did = true;
  const eng::Vec3 p = object().position();
  eng::Object& blow =
      scene().spawn(attack_melee, {p.x + imp::Facing(*this), p.y, 0}, object().rotation());
  if (auto* m = blow.get<MonsterAttackMelee>()) m->power = power;
}

void Monster_Imp::RaiseDust() {
  time_dust += deltaTime();
  if (time_dust <= time_dust_max) return;
  time_dust = 0;
  scene().spawn(dust, object().position() + eng::Vec3{0, -kDustDrop, 0}, 0);
}

// --- movement, marks, coins ------------------------------------------------------------

void Monster_Imp::Move() { imp::Move(*this, kImp); }

void Monster_Imp::SetSigns() { SetStillMark(*this, !flag_hit, {E_Mark, temp_E, flag_exc}); }

void Monster_Imp::DropCoin() { DropNextCoin(*this, drop_table_coin, count_drop, drop_item_coin); }

void Monster_Imp::TurnOffFirewall() { flag_in_firewall = false; }

}  // namespace game
