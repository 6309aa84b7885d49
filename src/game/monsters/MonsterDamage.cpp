#include "game/monsters/MonsterDamage.h"

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "game/spells/Firewall.h"
#include "game/spells/HeroSpell.h"
#include "game/ui/DamageText.h"

namespace game {

namespace {

enum class Effect { kBurn, kIce1, kIce2, kBlizzard, kWind1, kWind2, kTornado, kBeam };

/// The hero's spells a monster answers at the start of a contact: copy name and what the
/// contact does.
struct SpellContact {
  std::string_view name;
  Effect effect;
};
constexpr SpellContact kSpells[] = {
    {"fire1(Clone)", Effect::kBurn},        {"fire2(Clone)", Effect::kBurn},
    {"ice1(Clone)", Effect::kIce1},         {"ice2(Clone)", Effect::kIce2},
    {"blizzard(Clone)", Effect::kBlizzard}, {"wind1(Clone)", Effect::kWind1},
    {"wind2(Clone)", Effect::kWind2},       {"tornado(Clone)", Effect::kTornado},
    {"laser(Clone)", Effect::kBeam},
};
constexpr std::string_view kFirewallPieces[] = {"firewall_left(Clone)", "firewall_center(Clone)",
                                                "firewall_right(Clone)"};
constexpr float kTextHeight = 0.6f;

/// The damage the spell deals a contact; 0 when it carries none.
float SpellPower(const eng::Object& spell) {
  const HeroSpell* s = spell.get<HeroSpell>();
  return s ? s->power : 0.0f;
}

void MarkHit(MonsterIntake& m) {
  for (bool* f : m.lowered)
    if (f) *f = false;
  m.flag_hit = true;
}

void Slow(MonsterIntake& m, IceSlow s) {
  m.flag_ice = true;
  m.time_ice_max = s.time;
  m.speed_ice = s.speed;
}

void Throw(eng::Behaviour& monster, eng::Object& spell, float factor, const eng::TemplateRef& txt,
           MonsterIntake& m) {
  m.speed_wind = factor;
  ApplyDamage(monster, SpellPower(spell), txt, m.health);
  eng::Body* b = spell.get<eng::Body>();
  const float vx = b ? b->velocity().x : 0.0f;
  m.dir_wind = vx > 0 ? 1.0f : -1.0f;
  MarkHit(m);
  m.flag_wind = true;
}

}  // namespace

void ApplyDamage(eng::Behaviour& monster, float d, const eng::TemplateRef& txt_damage,
                 float& health) {
  health -= d;
  if (!txt_damage) return;
  eng::Object& self = monster.object();
  eng::Object& txt =
      monster.scene().spawn(txt_damage, self.position() + eng::Vec3{0, kTextHeight, 0}, 0);
  if (auto* t = txt.get<DamageText>()) t->dmg = d;
}

bool TakeSpellHit(eng::Behaviour& monster, eng::Object& other, const MonsterElements& kind,
                  const eng::TemplateRef& txt_damage, MonsterIntake m) {
  if (other.tag() != "Effect") return false;
  const SpellContact* spell = nullptr;
  for (const SpellContact& s : kSpells)
    if (other.name() == s.name) spell = &s;
  if (!spell) return false;
  auto power = [&] { return SpellPower(other); };
  switch (spell->effect) {
    case Effect::kBurn:
      ApplyDamage(monster, power(), txt_damage, m.health);
      MarkHit(m);
      return true;
    case Effect::kIce1:
    case Effect::kIce2:
    case Effect::kBlizzard:
      ApplyDamage(monster, power(), txt_damage, m.health);
      MarkHit(m);
      Slow(m, spell->effect == Effect::kIce1   ? kind.ice1
              : spell->effect == Effect::kIce2 ? kind.ice2
                                               : kind.blizzard);
      return true;
    case Effect::kWind1:
    case Effect::kWind2:
      Throw(monster, other, spell->effect == Effect::kWind1 ? kind.wind1 : kind.wind2, txt_damage,
            m);
      return true;
    case Effect::kTornado:
      // A monster already in the air passes through a tornado untouched.
      if (m.flag_wind) return false;
      Throw(monster, other, kind.tornado, txt_damage, m);
      return true;
    case Effect::kBeam:
      m.health = 0;
      ApplyDamage(monster, 0, txt_damage, m.health);  // 0 reads "Critical!"
      MarkHit(m);
      return true;
  }
  return false;
}

bool TakeFirewallHit(eng::Behaviour& monster, eng::Object& other,
                     const eng::TemplateRef& txt_damage, MonsterIntake m) {
  if (other.tag() != "Effect" || m.flag_in_firewall) return false;
  bool piece = false;
  for (std::string_view n : kFirewallPieces) piece = piece || other.name() == n;
  if (!piece) return false;
  const Firewall* wall = other.get<Firewall>();
  const float tick = wall ? wall->currentTime_tick : 0.0f;
  if (!(tick > (wall ? wall->tickTime : 0.0f) - kFirewallWindow)) return false;
  ApplyDamage(monster, SpellPower(other), txt_damage, m.health);
  monster.callLater("TurnOffFirewall", kFirewallLock);
  MarkHit(m);
  m.flag_in_firewall = true;
  return true;
}

}  // namespace game
