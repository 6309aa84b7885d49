#include "game/monsters/MonsterDamage.h"

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "game/spells/DamageText.h"

namespace game {

namespace {

enum class Effect { kBurn, kIce1, kIce2, kBlizzard, kWind1, kWind2, kTornado, kBeam };

/// The hero's spells a monster answers at the start of a contact: copy name, the behaviour
/// that carries the damage, and what the contact does.
struct SpellContact {
  std::string_view name;
  std::string_view behaviour;
  Effect effect;
};
constexpr SpellContact kSpells[] = {
    {"fire1(Clone)", "Fire1", Effect::kBurn},
    {"fire2(Clone)", "fire2", Effect::kBurn},
    {"ice1(Clone)", "ice1", Effect::kIce1},
    {"ice2(Clone)", "Ice2", Effect::kIce2},
    {"blizzard(Clone)", "Blizzard", Effect::kBlizzard},
    {"wind1(Clone)", "Wind1", Effect::kWind1},
    {"wind2(Clone)", "Wind2", Effect::kWind2},
    {"tornado(Clone)", "Tornado", Effect::kTornado},
    {"laser(Clone)", "", Effect::kBeam},
};
constexpr std::string_view kFirewallPieces[] = {"firewall_left(Clone)", "firewall_center(Clone)",
                                                "firewall_right(Clone)"};
constexpr std::string_view kFirewall = "Firewall";
constexpr float kTextHeight = 0.6f;

/// Finds the float field `name` of one component through its field list.
class FloatFinder : public eng::FieldVisitorBase {
 public:
  explicit FloatFinder(std::string_view name) : name_(name) {}
  using eng::FieldVisitorBase::field;
  void field(const char* name, float& v) override {
    if (!found && name_ == name) found = &v;
  }
  float* found = nullptr;

 private:
  std::string_view name_;
};

float* FloatOf(eng::Component& c, std::string_view field) {
  FloatFinder f(field);
  c.fields(f);
  return f.found;
}

/// The number `field` of the spell's behaviour of class `behaviour`, read by field name so
/// that a monster need not know every spell class; failing that, of the first component
/// with such a field; 0 when the spell carries none.
float SpellNumber(const eng::Object& spell, std::string_view behaviour, std::string_view field) {
  for (const auto& c : spell.components())
    if (c->className() == behaviour)
      if (const float* f = FloatOf(*c, field)) return *f;
  for (const auto& c : spell.components())
    if (const float* f = FloatOf(*c, field)) return *f;
  return 0;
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

void Throw(eng::Behaviour& monster, eng::Object& spell, std::string_view behaviour, float factor,
           const eng::TemplateRef& txt, MonsterIntake& m) {
  m.speed_wind = factor;
  ApplyDamage(monster, SpellNumber(spell, behaviour, "power"), txt, m.health);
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
  auto power = [&] { return SpellNumber(other, spell->behaviour, "power"); };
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
      Throw(monster, other, spell->behaviour,
            spell->effect == Effect::kWind1 ? kind.wind1 : kind.wind2, txt_damage, m);
      return true;
    case Effect::kTornado:
      // A monster already in the air passes through a tornado untouched.
      if (m.flag_wind) return false;
      Throw(monster, other, spell->behaviour, kind.tornado, txt_damage, m);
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
  const float tick = SpellNumber(other, kFirewall, "currentTime_tick");
  if (!(tick > SpellNumber(other, kFirewall, "tickTime") - kFirewallWindow)) return false;
  ApplyDamage(monster, SpellNumber(other, kFirewall, "power"), txt_damage, m.health);
  monster.callLater("TurnOffFirewall", kFirewallLock);
  MarkHit(m);
  m.flag_in_firewall = true;
  return true;
}

}  // namespace game
