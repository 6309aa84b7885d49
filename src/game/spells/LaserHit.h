#pragma once
// The flash the final beam leaves on each thing it touches: it sounds once and lives for one
// play of its animation.
#include "engine/core/Behaviour.h"

namespace eng {
class Animator;
}

namespace game {

class LaserHit : public eng::Behaviour {
  ENG_COMPONENT(LaserHit)
 public:
  /// Refuses a flash without an animator: its one animation sets how long it lasts.
  void loadAssets(eng::Assets&) override;
  void setup() override;
  void frame() override;

 private:
  void EndWhenPlayedThrough();

  /// Its animator, found at setup; one play of its clip is the flash's life.
  eng::Animator* anim = nullptr;
};

}  // namespace game
