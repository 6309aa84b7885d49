#pragma once
// What the boss's three magics share: a copy that the boss aims, powers and sets moving once
// at creation, and that hurts nothing itself (the hero takes its `power` on contact). A blade
// or a fire ball stops at the first thing it touches and goes when its burst has played; a
// lightning bolt falls through everything and goes when its one clip has played.
#include <string>
#include <vector>

#include "game/state/BlowSort.h"
#include "game/state/Cue.h"
#include "game/state/MonsterBlow.h"

namespace eng {
class Animator;
class Body;
class Collider;
class Sprite;
}  // namespace eng

namespace game {

/// What sets one magic apart.
struct Boss1MagicKind {
  /// The burst state a stopping magic goes in; null for one that never stops.
  const char* hitState;
  /// Sound cue raised on every step of a contact.
  Cue cue;
  /// What meeting it is like: the lightning comes down from above, the others fly at the hero.
  BlowSort sort;
};

class Boss1Magic : public MonsterBlow {
 public:
  eng::Animator* anim = nullptr;  ///< own animation controller
  eng::Body* blade = nullptr;     ///< own physics body (named so for all three magics)
  eng::Collider* coll = nullptr;  ///< own trigger capsule
  eng::Sprite* sprite = nullptr;  ///< own sprite; the boss flips it to its own facing

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a template without the dynamic body, trigger capsule, sprite and animator it
  /// flies and bursts with, or, for a stopping magic, whose graph has no bool "isHit".
  void loadAssets(eng::Assets& assets) override;
  void usedAnimStates(std::vector<std::string>& out) const override;
  void setup() override;
  /// A contact counts the step it begins in and every step it lasts alike.
  void onTriggerBegin(eng::Object& other) override;
  void onTriggerStay(eng::Object& other) override;
  void frame() override;

  /// The magic behaviour on `o`, or null.
  static Boss1Magic* Of(eng::Object& o);

 protected:
  /// Its power (10) is what one contact deals the hero; the boss replaces it right after
  /// making the copy. The core is out of its way.
  explicit Boss1Magic(const Boss1MagicKind& kind)
      : MonsterBlow({.power = 10, .hurtsCore = false, .spike = false, .sort = kind.sort}),
        kind_(kind) {}

 private:
  void PassThroughMonsterSide();
  void Touch();
  void EndWhenPlayedThrough();

  Boss1MagicKind kind_;
};

}  // namespace game
