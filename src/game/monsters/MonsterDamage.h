#pragma once
// How every ordinary monster takes the hero's spells: the same procedure for all six kinds,
// which differ only in how long ice slows them, how hard wind throws them, and which of
// their state flags a hit lowers.
//
// Use from a monster behaviour (goblins, orc, Ent, imps):
//   void onTriggerBegin(eng::Object& o) override { TakeSpellHit(*this, o, kImpElements, txt_damage,
//   Intake()); } void onTriggerStay(eng::Object& o) override { TakeFirewallHit(*this, o,
//   txt_damage, Intake()); } void TurnOffFirewall() { flag_in_firewall = false; }   // +
//   ENG_OPERATION(Kind, TurnOffFirewall)
// where Intake() gathers references to the monster's own fields (build it per call: a
// behaviour is copied from its template, and references held across calls would point into
// the template).
#include <array>

#include "engine/core/Fields.h"

namespace eng {
class Behaviour;
class Object;
}  // namespace eng

namespace game {

/// One ice spell's slow on a kind: seconds it lasts, factor on the top speed meanwhile.
struct IceSlow {
  float time;
  float speed;
};

/// A kind's answer to each element: the ice slows and the wind factors (`speed_wind`).
struct MonsterElements {
  IceSlow ice1, ice2, blizzard;
  float wind1, wind2, tornado;
};

inline constexpr MonsterElements kGoblinElements{{2, 0.7f}, {3, 0.5f}, {5, 0.1f}, 1.5f, 3, 4.5f};
inline constexpr MonsterElements kGoblinRedElements{{2, 0.7f}, {3, 0.5f}, {5, 0.1f}, 1.3f, 2, 3.5f};
inline constexpr MonsterElements kOrcElements = kGoblinElements;
inline constexpr MonsterElements kEntElements = kGoblinElements;
inline constexpr MonsterElements kImpElements{{3, 0.5f}, {5, 0.3f}, {10, 0.05f}, 1.1f, 1.5f, 2};
inline constexpr MonsterElements kImpFireElements{{3, 0.5f}, {5, 0.3f}, {10, 0.05f}, 1.5f, 3, 4.5f};

/// The monster's own fields a damaging contact writes, gathered for one call.
struct MonsterIntake {
  float& health;
  bool& flag_hit;
  bool& flag_ice;
  float& time_ice_max;
  float& speed_ice;
  bool& flag_wind;
  float& speed_wind;
  float& dir_wind;
  bool& flag_in_firewall;
  /// The state flags a hit lowers, the kind's list (null entries are skipped; the Ent lowers
  /// none). A hit raises `flag_hit` after lowering these.
  std::array<bool*, 6> lowered{};
};

/// Seconds a fire wall hit locks further fire wall damage (then "TurnOffFirewall" runs).
inline constexpr float kFirewallLock = 0.15f;
/// A fire wall piece hurts only while its tick clock is this close to `tickTime`.
inline constexpr float kFirewallWindow = 0.1f;

/// Lowers `health` by `d` and shows `d` in a copy of `txt_damage` 0.6 above the monster.
void ApplyDamage(eng::Behaviour& monster, float d, const eng::TemplateRef& txt_damage,
                 float& health);

/// The contact-begin handler: a bolt, blizzard shard, tornado or final beam (tag "Effect",
/// known by its HeroSpell's effect, whatever its name) hurts, slows or throws the monster. A
/// tornado does nothing to a monster already carried by wind; the beam sets `health` to 0 and shows
/// "Critical!". Returns whether the contact counted (false: ignored).
bool TakeSpellHit(eng::Behaviour& monster, eng::Object& other, const MonsterElements& kind,
                  const eng::TemplateRef& txt_damage, MonsterIntake m);

/// The contact-lasting handler: a fire wall piece (tag "Effect", a Firewall) hurts in the last 0.1
/// s of each of its tick periods, unless a fire wall hit landed less than 0.15 s ago; a hit asks
/// for the monster's "TurnOffFirewall" after that lock. Returns whether it hurt.
bool TakeFirewallHit(eng::Behaviour& monster, eng::Object& other,
                     const eng::TemplateRef& txt_damage, MonsterIntake m);

}  // namespace game
