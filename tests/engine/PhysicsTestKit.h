#pragma once
// Small scenes for the physics tests: shapes placed in a headless scene, one physics step per
// frame, and a behaviour that writes down every contact call it gets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/TestSupport.h"

namespace physics_test {

/// Keeps the contact calls its object gets, as "TriggerBegin(zone)", "ContactStay(ball)", ...
struct Recorder : eng::Behaviour {
  ENG_COMPONENT(Recorder)
  std::vector<std::string> calls;
  void onTriggerBegin(eng::Object& o) override { note("TriggerBegin", o); }
  void onTriggerStay(eng::Object& o) override { note("TriggerStay", o); }
  void onTriggerEnd(eng::Object& o) override { note("TriggerEnd", o); }
  void onContactBegin(eng::Object& o) override { note("ContactBegin", o); }
  void onContactStay(eng::Object& o) override { note("ContactStay", o); }
  void onContactEnd(eng::Object& o) override { note("ContactEnd", o); }
  /// The calls since the last take.
  std::vector<std::string> take() { return std::exchange(calls, {}); }
  void note(const char* what, const eng::Object& o) {
    calls.push_back(what + ("(" + o.name() + ")"));
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::LayerMatrix::reset(); }
  void TearDown() override { eng::LayerMatrix::reset(); }

  eng::Scene& scene() { return sandbox_->scene(); }
  eng::Engine& engine() { return sandbox_->engine; }
  /// Starts again in a new engine and scene (the layer matrix stays as it is).
  void restart() {
    sandbox_.reset();
    sandbox_ = std::make_unique<test::Sandbox>();
  }
  eng::PhysicsWorld& world() { return scene().physics(); }
  /// Runs `n` frames of exactly one physics step each.
  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) engine().frame(0.02f);
  }

  /// A fixed box (no body of its own) with a recorder.
  eng::Object& block(const std::string& name, eng::Vec2 at, eng::Vec2 size, bool trigger = false,
                     int layer = 0) {
    eng::Object& o = scene().create(name);
    o.setPosition(at);
    o.setLayer(layer);
    auto& c = o.add<eng::Collider>();
    c.size = size;
    c.trigger = trigger;
    o.add<Recorder>();
    return o;
  }

  /// A dynamic circle of mass 1 with a recorder; gravity off unless asked.
  eng::Object& ball(const std::string& name, eng::Vec2 at, float radius = 0.25f,
                    float gravityScale = 0, int layer = 0) {
    eng::Object& o = scene().create(name);
    o.setPosition(at);
    o.setLayer(layer);
    o.add<eng::Body>().gravityScale = gravityScale;
    auto& c = o.add<eng::Collider>();
    c.shape = eng::Collider::kCircle;
    c.radius = radius;
    o.add<Recorder>();
    return o;
  }

  static std::vector<std::string> take(eng::Object& o) { return o.get<Recorder>()->take(); }
  using Calls = std::vector<std::string>;

  std::unique_ptr<test::Sandbox> sandbox_ = std::make_unique<test::Sandbox>();
};

}  // namespace physics_test
