#pragma once
// What every monster kind and the boss share, and all the HUD, the hero, the core, the round
// controller and the built-in player know of a monster: its vitals. Each kind lists its own
// fields in its own order and ranges (health, healthMax, ... as its template names them);
// the constants of its kind (how high its bar floats, what sort of monster it is) have the
// kind's construction defaults and may be given in its template as well.
//
// Found on a monster's object with `object.get<MonsterBase>()`.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "game/state/MonsterSort.h"

namespace game {

/// A kind's construction defaults of the vitals.
struct MonsterVitals {
  float health = 0;
  float healthMax = 0;
  float power = 0;
  float speed_default = 0;
  /// How far above the monster's position its bar floats; no default: the kind or its
  /// template must say.
  float bar_height = std::numeric_limits<float>::quiet_NaN();
  /// A MonsterSort, or -1 for none: the kind or its template must say.
  int sort = -1;
};

class MonsterBase : public eng::Behaviour {
 public:
  /// Current health; not clamped, it may go below 0.
  float health;
  /// Full health, what the HUD's bar measures against.
  float healthMax;
  /// Strength passed to the attack objects (the boss has one strength per attack instead).
  float power;
  /// Top walking speed, units per second.
  float speed_default;
  /// Constants of the kind: see MonsterVitals.
  float bar_height;
  int sort;
  /// The name a player is told, on the boss's bar and as it comes; empty for the kinds that
  /// go unnamed. A kind that has one lists it among its own fields.
  std::string title;

  /// The words of MonsterSort in data ("light", "heavy", "flyer", "boss").
  static const std::vector<std::string> kSortWords;

  MonsterSort Sort() const { return static_cast<MonsterSort>(sort); }

  /// Multiplies its health, full health and strength by `factor` for a round of `level`.
  virtual void ScaleForLevel(float factor, int level);
  /// Coins and gems fall through monsters: a switch of the layer matrix for every monster,
  /// thrown by the first one that sets up.
  static void LetPickupsFallThrough();

 protected:
  explicit MonsterBase(const MonsterVitals& v)
      : health(v.health),
        healthMax(v.healthMax),
        power(v.power),
        speed_default(v.speed_default),
        bar_height(v.bar_height),
        sort(v.sort) {}

  /// The kind's constants, listed after its fields by each kind's fields().
  void Constants(eng::FieldVisitor& v);
  /// Refuses a kind whose constants neither the class nor the template gave; each kind's
  /// loadAssets calls it.
  void CheckConstants() const;
};

}  // namespace game
