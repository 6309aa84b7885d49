#pragma once
// What the six bolt kinds share: a bolt flies level at the speed its caster gave it, stops at
// its first trigger contact, raises its hit cue and removes itself once its end animation
// has played through. The kinds differ only in their data (see each kind's class).
#include "engine/core/Behaviour.h"

namespace eng {
class Animator;
class Body;
class Collider;
class Sprite;
}  // namespace eng

namespace game {

class Bolt : public eng::Behaviour {
 public:
  /// Damage of one contact with a monster or the boss; the caster multiplies it by its own
  /// power right after making the copy.
  float power = 0;
  /// Mana one cast costs; the caster reads it from the template.
  float manaConsum = 0;
};

}  // namespace game
