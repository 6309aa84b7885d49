/*
 * Turns a contact with a spell into changes to the monster's fields. The contact is first filtered
 * by tag and component, then damage is taken and shown, and flags and factors are written for the
 * monster's own step to act on later. Contact-begin hits and lasting fire wall hits have separate
 * entry points but share the same damage and marking helpers.
 */
#include "game/monsters/MonsterDamage.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "game/spells/Firewall.h"
#include "game/spells/HeroSpell.h"
#include "game/ui/DamageText.h"

namespace game {

namespace {

constexpr float kTextHeight = 0.6f;

// The lowering comes before the raising, so flag_hit ends up true even if the kind's list should
// contain it.
void MarkHit(MonsterIntake& m) {
  for (bool* f : m.lowered)
    if (f) *f = false;
  m.flag_hit = true;
}

// A new ice hit overwrites the slow in force instead of adding to it: an imp under a blizzard's
// {10, 0.05} that is then hit by kIce1 gets {3, 0.5}.
void Slow(MonsterIntake& m, IceSlow s) {
  m.flag_ice = true;
  m.time_ice_max = s.time;
  m.speed_ice = s.speed;
}

void Throw(eng::Behaviour& monster, eng::Object& spell, float power, float factor,
           const eng::TemplateRef& txt, MonsterIntake& m) {
  m.speed_wind = factor;
  ApplyDamage(monster, power, txt, m.health);
  eng::Body* b = spell.get<eng::Body>();
  const float vx = b ? b->velocity().x : 0.0f;
  // The throw follows the spell's sideways velocity. A spell with no Body, or with no sideways
  // speed, counts as 0 and throws to the left.
  m.dir_wind = vx > 0 ? 1.0f : -1.0f;
  MarkHit(m);
  m.flag_wind = true;
}

}  // namespace

// Health is lowered before the template is looked at, so a monster without a damage text still
// takes the damage. Health may go below zero here; nothing clamps it.
void ApplyDamage(eng::Behaviour& monster, float d, const eng::TemplateRef& txt_damage,
                 float& health) {
  health -= d;
  if (!txt_damage) return;
  eng::Object& self = monster.object();
  eng::Object& txt =
      monster.scene().spawn(txt_damage, self.position() + eng::Vec3{0, kTextHeight, 0}, 0);
  if (auto* t = txt.get<DamageText>()) t->dmg = d;
}

// The intake is passed by value, but its members are references, so every write through m lands in
// the monster's own fields.
bool TakeSpellHit(eng::Behaviour& monster, eng::Object& other, const MonsterElements& kind,
                  const eng::TemplateRef& txt_damage, MonsterIntake m) {
  if (other.tag() != "Effect") return false;
  const HeroSpell* spell = other.get<HeroSpell>();
  if (!spell) return false;
  switch (spell->effect()) {
    case SpellEffect::kBurn:
      ApplyDamage(monster, spell->power, txt_damage, m.health);
      MarkHit(m);
      return true;
    case SpellEffect::kIce1:
    case SpellEffect::kIce2:
    case SpellEffect::kBlizzard:
      ApplyDamage(monster, spell->power, txt_damage, m.health);
      MarkHit(m);
      Slow(m, spell->effect() == SpellEffect::kIce1   ? kind.ice1
              : spell->effect() == SpellEffect::kIce2 ? kind.ice2
                                                      : kind.blizzard);
      return true;
    case SpellEffect::kWind1:
    case SpellEffect::kWind2:
      Throw(monster, other, spell->power,
            spell->effect() == SpellEffect::kWind1 ? kind.wind1 : kind.wind2, txt_damage, m);
      return true;
    case SpellEffect::kTornado:
      // A monster already in the air passes through a tornado untouched.
      if (m.flag_wind) return false;
      Throw(monster, other, spell->power, kind.tornado, txt_damage, m);
      return true;
    case SpellEffect::kBeam:
      // Health is set directly because the damage passed on is 0, which subtracts nothing and only
      // picks the text.
      m.health = 0;
      ApplyDamage(monster, 0, txt_damage, m.health);  // 0 reads "Critical!"
      MarkHit(m);
      return true;
    case SpellEffect::kFireWall:  // it hurts while the contact lasts (TakeFirewallHit)
      return false;
  }
  return false;
}

bool TakeFirewallHit(eng::Behaviour& monster, eng::Object& other,
                     const eng::TemplateRef& txt_damage, MonsterIntake m) {
  // The lock belongs to the monster, not to the wall, so while it holds no other piece of fire
  // wall can hurt either.
  if (other.tag() != "Effect" || m.flag_in_firewall) return false;
  const Firewall* wall = other.get<Firewall>();
  if (!wall) return false;
  // With a tickTime of 0.5 the wall hurts only while its clock is above 0.4.
  if (!(wall->currentTime_tick > wall->tickTime - kFirewallWindow)) return false;
  ApplyDamage(monster, wall->power, txt_damage, m.health);
  // The 0.15 s lock is longer than the 0.1 s window, which keeps one window from hurting twice.
  // The kind must register "TurnOffFirewall" as an operation that clears the flag, or the lock
  // would stay on.
  monster.callLater("TurnOffFirewall", kFirewallLock);
  MarkHit(m);
  m.flag_in_firewall = true;
  return true;
}

}  // namespace game
