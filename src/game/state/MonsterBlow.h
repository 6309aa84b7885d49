#pragma once
// What every monster attack object shares, and all the hero and the core know of one: the
// damage it carries and whom it hurts. Blows, spikes, the fire imp's fireball and the boss's
// magics are MonsterBlows; each kind lists its own fields (`power` among them). An attack
// object hurts nothing itself: the hero and the core take its power when it touches them.
// Its sort tells a player what meeting it is like.
//
// Found on an attack object with `object.get<MonsterBlow>()`.
#include "engine/core/Behaviour.h"
#include "game/state/BlowSort.h"

namespace game {

/// What one attack kind does to what it touches.
struct BlowKind {
  /// Construction default of `power`.
  float power;
  /// The core takes its power too, not only the hero.
  bool hurtsCore;
  /// A ground spike: it throws the hero up (whatever its power), and one lying against the
  /// core hurts it at most once per window.
  bool spike;
  /// What meeting it is like, as a player sees it.
  BlowSort sort;
};

class MonsterBlow : public eng::Behaviour {
 public:
  /// Damage it carries; the monster that makes it sets it to its own strength.
  float power;
  /// Whether the core takes its power: the kind's, unless its maker spares the core.
  bool hurtsCore;

  bool spike() const { return spike_; }
  BlowSort sort() const { return sort_; }

 protected:
  explicit MonsterBlow(const BlowKind& kind)
      : power(kind.power), hurtsCore(kind.hurtsCore), spike_(kind.spike), sort_(kind.sort) {}

 private:
  bool spike_;
  BlowSort sort_;
};

}  // namespace game
