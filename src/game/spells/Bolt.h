#pragma once
// What the six bolt kinds share: a bolt flies level at the speed its caster gave it, stops at
// its first trigger contact, raises its hit cue and removes itself once its end animation
// has played through. The kinds differ only in their data (see each kind's class).
#include <string>
#include <vector>

#include "game/spells/HeroSpell.h"
#include "game/state/Cue.h"

namespace eng {
class Animator;
class Body;
class Collider;
class Sprite;
}  // namespace eng

namespace game {

/// What sets one bolt kind apart from the others.
struct BoltKind {
  float power;           ///< construction default of `power`
  float manaConsum;      ///< construction default of `manaConsum`
  const char* endState;  ///< the animation state whose end removes the bolt
  Cue hitCue;            ///< the sound cue its first contact raises
  SpellEffect effect;    ///< what its contact does to a monster
};

class Bolt : public HeroSpell {
 public:
  /// Mana one cast costs; the caster reads it from the template.
  float manaConsum = 0;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a template without the body, trigger collider, sprite and animator a bolt flies
  /// with, or whose graph has no bool "isHit".
  void loadAssets(eng::Assets& assets) override;
  void usedAnimStates(std::vector<std::string>& out) const override;
  void setup() override;
  void physicsStep() override;
  /// Any trigger contact stops it, whatever it touched; the step a contact begins in and
  /// every step it lasts alike.
  void onTriggerBegin(eng::Object& other) override;
  void onTriggerStay(eng::Object& other) override;
  void frame() override;

  const char* endState() const { return kind_.endState; }
  /// The horizontal speed it holds, units per second; 0 once it has hit.
  float flightSpeed() const { return initSpeed; }

 protected:
  explicit Bolt(const BoltKind& kind)
      : HeroSpell(kind.effect, kind.power), manaConsum(kind.manaConsum), kind_(kind) {}
  /// The bolt's body (each kind names it after its element).
  eng::Body* body() const { return body_; }

 private:
  void FaceFlight();
  void PassThroughFriends();
  void Hit();
  void EndWhenPlayedThrough();

  BoltKind kind_;
  eng::Animator* anim = nullptr;
  eng::Body* body_ = nullptr;
  eng::Collider* coll = nullptr;
  /// Horizontal velocity held every physics step, taken from the body at setup.
  float initSpeed = 0;
  eng::Sprite* sprite = nullptr;
};

}  // namespace game
