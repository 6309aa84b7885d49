#pragma once
// Game logic attached to an object: the hooks the frame loop calls.
#include "engine/core/Component.h"

namespace eng {

class Behaviour : public Component {
 public:
  /// The class whose contact handlers do nothing: a behaviour's own are told apart from it.
  using HandlerRoot = Behaviour;
  /// Once, after the creator has set its fields, before the first physicsStep or frame.
  virtual void setup() {}
  /// Once per rendered frame, in creation order.
  virtual void frame() {}
  /// Once per frame after every frame step, delayed call and animator of the frame.
  virtual void lateFrame() {}
  /// Once per fixed physics step, before the world steps.
  virtual void physicsStep() {}
  /// True for a behaviour whose frame and late frame steps still run while the scene holds
  /// the world still (the user interface and the panels' logic); false for the world's.
  virtual bool stepsWhilePaused() const { return false; }

  /// Contacts where either collider is a trigger.
  virtual void onTriggerBegin(Object& /*other*/) {}
  virtual void onTriggerStay(Object& /*other*/) {}
  virtual void onTriggerEnd(Object& /*other*/) {}
  /// Contacts between two solid colliders.
  virtual void onContactBegin(Object& /*other*/) {}
  virtual void onContactStay(Object& /*other*/) {}
  virtual void onContactEnd(Object& /*other*/) {}

  /// Seconds of the current frame (the fixed step inside physics steps).
  float deltaTime() const;
  /// Calls this behaviour's operation `op` (registered with ENG_OPERATION) after `delay`
  /// seconds; dropped if the object is removed first. Never runs inside the asking call.
  void callLater(const char* op, float delay);

  bool setupDone() const { return setupDone_; }

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o) {}  // a copy has not been set up
  Behaviour& operator=(const Behaviour&) = delete;

 private:
  friend class Scene;
  bool setupDone_ = false;
};

}  // namespace eng
