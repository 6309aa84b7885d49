#pragma once
// One Box2D world per scene: steps it and hands the step's contacts to the behaviours.
#include <memory>

namespace eng {

class Scene;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Advances the world by one fixed step and gathers the step's contact events.
  void step(float dt);
  /// Calls the gathered Begin / Stay / End handlers on both sides of each pair.
  void dispatchContacts();

 private:
  Scene& scene_;
};

}  // namespace eng
