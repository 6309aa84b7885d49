#pragma once
// The blast that replaces a destroyed core: plays once and removes itself.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class Animator;
}

namespace game {

class Core_Explosion : public eng::Behaviour {
  ENG_COMPONENT(Core_Explosion)
 public:
  void usedAnimStates(std::vector<std::string>& out) const override;
  void setup() override;
  void frame() override;

 private:
  eng::Animator* anim = nullptr;
};

}  // namespace game
