#pragma once
// The puff a running monster leaves behind it: plays its "dust" animation once and goes.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class Animator;
}

namespace game {

class Dust : public eng::Behaviour {
  ENG_COMPONENT(Dust)
 public:
  void usedAnimStates(std::vector<std::string>& out) const override;
  void setup() override;
  void frame() override;

 private:
  eng::Animator* anim = nullptr;
};

}  // namespace game
