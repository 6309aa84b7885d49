#pragma once
// A patrolling test monster: while it stands on a platform it pushes itself along, turning
// round at the ends of its beat. The walker scene and the physics benchmark are made of these.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace eng {
class Body;
}

namespace sandbox {

class Walker : public eng::Behaviour {
  ENG_COMPONENT(Walker)
 public:
  /// Horizontal impulse each frame while on the ground, kg·units/s (against the body's mass).
  float push = 10;
  /// Horizontal speed cap, units per second, 0 or more.
  float maxSpeed = 1.5f;
  /// Length of the ground probe, straight down from the centre; must reach below the feet.
  float probe = 0.5f;
  /// It turns round once x is beyond ±turnAt (0 or more).
  float turnAt = 50;
  /// +1 walks right, -1 left, 0 stands.
  int direction = 1;

  void fields(eng::FieldVisitor& v) override;
  void setup() override;
  void frame() override;

 private:
  eng::Body* body_ = nullptr;
  std::uint32_t ground_ = 0;
};

}  // namespace sandbox
