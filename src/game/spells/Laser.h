#pragma once
// The hero's final beam: it flies level at the speed the hero gave it for 15 seconds, through
// everything, and leaves an impact flash on each thing it touches. It carries no damage (its
// power is 0 and no field of its own): a monster it touches dies, the boss loses a share of its
// health.
#include "engine/core/Fields.h"
#include "game/spells/HeroSpell.h"

namespace eng {
class Animator;
class Body;
class Collider;
class Sprite;
}  // namespace eng

namespace game {

class Laser : public HeroSpell {
  ENG_COMPONENT(Laser)
 public:
  Laser() : HeroSpell(SpellEffect::kBeam, 0) {}

  /// The impact flash left at each thing it touches (a LaserHit).
  eng::TemplateRef laserHit;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a beam without its body, trigger collider and sprite, or whose `laserHit` is
  /// missing or is no flash.
  void loadAssets(eng::Assets&) override;
  void setup() override;
  void physicsStep() override;
  void frame() override;
  void onTriggerBegin(eng::Object& other) override;

  /// The horizontal speed it holds, units per second.
  float flightSpeed() const { return initSpeed; }

 private:
  void FaceFlight();
  void PassThroughFriends();
  void FadeAfterFlight();
  void Flash(const eng::Object& other);

  /// Its animator, found at setup.
  eng::Animator* anim = nullptr;
  /// Its body, found at setup; held at the launch velocity.
  eng::Body* laser = nullptr;
  /// Its trigger collider, found at setup; it stays on for the whole flight.
  eng::Collider* coll = nullptr;
  /// Horizontal velocity held every physics step, taken from the body at setup.
  float initSpeed = 0;
  /// Seconds since the beam began.
  float timer = 0;
  /// Its sprite, found at setup; mirrored when it flies left.
  eng::Sprite* sprite = nullptr;
};

}  // namespace game
