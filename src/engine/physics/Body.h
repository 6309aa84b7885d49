#pragma once
// A rigid body for its object and the colliders on it and beneath it. The object follows the
// body after each physics step; moving the object in code teleports the body. Switching the
// object off disables the body (it stops, its contacts end); removing it destroys the body.
// The fields are read when the body first enters the world (its first physics step or cast,
// or the first call below); after that use the setters.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace eng {

class Collider;
class PhysicsWorld;

class Body : public Component {
  ENG_COMPONENT(Body)
 public:
  enum Type { kDynamic, kKinematic, kStatic };

  /// "dynamic" (pushed by gravity, impulses and contacts), "kinematic" (moves only by its
  /// velocity) or "static". Two non-dynamic bodies never report a contact.
  int type = kDynamic;
  /// Mass in kg, whatever the size of the colliders; impulses are designed against it.
  /// 0 or less: the colliders' area at 1 kg per square unit.
  float mass = 1;
  /// Multiplies the world's gravity; 0 for things that fly level.
  float gravityScale = 1;
  /// Contacts never turn it.
  bool fixedRotation = false;
  /// Loss of linear speed, roughly a fraction per second; 0 = none, never below.
  float linearDamping = 0;

  void fields(FieldVisitor& v) override;

  Vec2 velocity();
  /// Giving a body the velocity it already has does nothing (it may still fall asleep);
  /// any other velocity wakes it.
  void setVelocity(Vec2 v);
  /// At rest long enough that the world no longer moves it, until something touches or
  /// pushes it. Static and not yet made bodies count as not sleeping.
  bool sleeping() const;
  /// The velocity as it stands, for readers that must change nothing (a state hash): zero
  /// while the body is not made yet, where velocity() would make it.
  Vec2 velocityNow() const;
  /// An instant change of momentum (kg·m/s): velocity changes by impulse / mass at once.
  void addImpulse(Vec2 impulse);
  /// A force in newtons that acts over the next physics step only.
  void addForce(Vec2 force);
  /// Makes the body static; false gives back the type it had before. Velocity is lost.
  void setStatic(bool on);
  bool isStatic() const;
  void setGravityScale(float g);
  void setMass(float kg);

  void onAttach() override;
  void onDetach() override;
  void onActiveChanged(bool active) override;
  void onTransformChanged() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  /// The Box2D body, made on first need (first step, first cast, or a call above).
  b2Body* ensure();
  void realise();
  void applyMass();
  void addCollider(Collider& c);
  void removeCollider(Collider& c);

  /// The Box2D side; a copy of the component starts without one.
  struct Live {
    b2Body* body = nullptr;
    PhysicsWorld* world = nullptr;
    std::vector<Collider*> colliders;
    bool madeStatic = false;
    int typeBeforeStatic = kDynamic;
    bool gone = false;  // detached: never made again
    std::size_t pendingIndex = SIZE_MAX;
    std::size_t movingIndex = SIZE_MAX;
    Live() = default;
    Live(const Live&) {}
    // A copy keeps its own bookkeeping: nothing is taken from the other side.
    Live& operator=(const Live&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
  };
  Live live_;
};

}  // namespace eng
