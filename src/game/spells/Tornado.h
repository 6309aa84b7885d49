#pragma once
// The hero's tornado: it travels level at the speed the hero gave it, sweeping through the
// first four things it meets and stopping at the fifth, or at once, silently, at a platform;
// it goes when its end animation has played through.
#include <string>
#include <vector>

#include "game/spells/HeroSpell.h"

namespace eng {
class Animator;
class Body;
class Collider;
class Sprite;
}  // namespace eng

namespace game {

class Tornado : public HeroSpell {
  ENG_COMPONENT(Tornado)
 public:
  /// Its power (15) is the damage of one contact.
  Tornado() : HeroSpell(SpellEffect::kTornado, 15) {}

  /// Its body, found at setup; monsters read its horizontal velocity to know where to fly.
  eng::Body* wind = nullptr;
  /// Mana the tornado costs; the hero reads it from the template.
  float manaConsum = 30;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a template without the body, trigger collider, sprite and animator it travels
  /// with, or whose graph has no bool "isHit".
  void loadAssets(eng::Assets& assets) override;
  void usedAnimStates(std::vector<std::string>& out) const override;
  void setup() override;
  void physicsStep() override;
  void onTriggerBegin(eng::Object& other) override;
  void frame() override;

  /// Contacts counted so far (platforms not among them).
  int hits() const { return hit_count; }
  /// The horizontal speed it holds, units per second; 0 once stopped.
  float travelSpeed() const { return initSpeed; }

 private:
  void FaceTravel();
  void PassThroughFriends();
  void Sweep(const eng::Object& other);
  void Stop();
  void EndWhenPlayedThrough();

  /// Its animator, found at setup: travel, then on "isHit" the stop and the end.
  eng::Animator* anim = nullptr;
  /// Its trigger collider, found at setup; switched off when it stops.
  eng::Collider* coll = nullptr;
  /// Horizontal velocity held every physics step, taken from the body at setup; 0 once stopped.
  float initSpeed = 0;
  /// Contacts begun with anything but a platform.
  int hit_count = 0;
  /// Its sprite, found at setup; mirrored when it travels left.
  eng::Sprite* sprite = nullptr;
};

}  // namespace game
