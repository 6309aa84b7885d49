// Bodies: explicit mass against impulses and forces, static and back, the object and its body
// following each other, and what deactivation and removal do to a body.
#include <algorithm>

#include "PhysicsTestKit.h"

namespace {

using namespace physics_test;
using eng::Vec2;

class Bodies : public PhysicsTest {
 protected:
  /// A body set up the way game code does it: fields changed after add<Body>().
  eng::Body& weight(float mass, Vec2 size, int type = eng::Body::kDynamic) {
    eng::Object& o = scene().create("weight");
    auto& b = o.add<eng::Body>();
    o.add<eng::Collider>().size = size;
    b.mass = mass;
    b.gravityScale = 0;
    b.type = type;
    return b;
  }
};

TEST_F(Bodies, ImpulseChangesVelocityAtOnceByTheGivenMass) {
  for (Vec2 size : {Vec2{1, 1}, Vec2{3, 0.2f}}) {
    restart();
    eng::Body& b = weight(2, size);
    b.addImpulse({2, 0});
    EXPECT_NEAR(b.velocity().x, 1.0f, 1e-5f) << "size " << size.x << "x" << size.y;
    steps(2);
    EXPECT_NEAR(b.velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.object().position().x, 0.04f, 1e-4f);
  }
}

TEST_F(Bodies, ForceActsOverTheNextStepOnly) {
  eng::Body& b = weight(2, {1, 1});
  b.addForce({10, 0});
  EXPECT_EQ(b.velocity().x, 0.0f);
  steps(1);
  EXPECT_NEAR(b.velocity().x, 10.0f / 2 * 0.02f, 1e-5f);
  steps(3);
  EXPECT_NEAR(b.velocity().x, 0.1f, 1e-5f);
}

TEST_F(Bodies, ABodyKeptAtItsOwnVelocityStillFallsAsleepAndAnotherVelocityWakesIt) {
  // Coins dropped in a heap: the one on the ground has its sliding damped every step, the way
  // game code does it. The heap must still come to rest and sleep, not be kept awake by the
  // tiny velocities its coins give each other.
  block("ground", {0, 0}, {20, 1});
  std::vector<eng::Body*> heap;
  for (int i = 0; i < 4; ++i) {
    eng::Object& coin = ball("coin", {0.1f * (i % 2), 0.8f + 0.45f * i}, 0.2f, 3);
    coin.get<eng::Collider>()->friction = 0.6f;
    coin.get<eng::Collider>()->bounciness = 0.3f;
    eng::Body& b = *coin.get<eng::Body>();
    b.fixedRotation = true;
    b.mass = 0.5f;
    heap.push_back(&b);
  }
  const auto asleep = [&] {
    return std::all_of(heap.begin(), heap.end(), [](eng::Body* b) { return b->sleeping(); });
  };
  for (int i = 0; i < 500 && !asleep(); ++i) {
    steps(1);
    const Vec2 v = heap[0]->velocity();
    heap[0]->setVelocity({v.x * 0.1f, v.y});
  }
  ASSERT_TRUE(asleep());
  eng::Body& top = *heap.back();
  top.setVelocity(top.velocity());
  EXPECT_TRUE(top.sleeping()) << "the velocity it has";
  const float x = top.object().position().x;
  top.setVelocity({1, 0});
  EXPECT_FALSE(top.sleeping());
  steps(5);
  EXPECT_GT(top.object().position().x, x + 0.05f);
}

TEST_F(Bodies, StaticAndBackRestoresTheFormerType) {
  eng::Body& falling = weight(2, {1, 1});
  falling.setGravityScale(1);
  eng::Body& sliding = weight(2, {1, 1}, eng::Body::kKinematic);
  sliding.object().setPosition(Vec2{5, 0});
  sliding.setVelocity({1, 0});
  steps(5);
  falling.setStatic(true);
  sliding.setStatic(true);
  EXPECT_TRUE(falling.isStatic());
  EXPECT_EQ(falling.velocity(), (Vec2{0, 0}));
  struct {
    eng::Vec3 a, b;
  } before{falling.object().position(), sliding.object().position()};
  steps(5);
  EXPECT_EQ(falling.object().position(), before.a);
  EXPECT_EQ(sliding.object().position(), before.b);

  falling.setStatic(false);
  sliding.setStatic(false);
  EXPECT_FALSE(falling.isStatic());
  falling.addImpulse({2, 0});  // the mass came back with the type
  EXPECT_NEAR(falling.velocity().x, 1.0f, 1e-5f);
  sliding.setVelocity({1, 0});
  steps(5);
  EXPECT_LT(falling.object().position().y, before.a.y);  // dynamic: falls again
  EXPECT_EQ(sliding.object().position().y, before.b.y);  // kinematic: no gravity
  EXPECT_NEAR(sliding.object().position().x, before.b.x + 0.1f, 1e-4f);
}

TEST_F(Bodies, ObjectAndBodyFollowEachOther) {
  eng::Object& b = ball("ball", {0, 0}, 0.25f, 1);
  steps(10);
  float y = b.position().y;
  EXPECT_LT(y, -0.05f);  // physics moved the object
  b.setPosition(Vec2{5, 5});
  b.setRotation(30);
  EXPECT_EQ(b.get<eng::Body>()->velocity().x, 0.0f);
  steps(1);
  EXPECT_NEAR(b.position().x, 5.0f, 1e-5f);  // the body was put where the object went
  EXPECT_NEAR(b.position().y, 5.0f, 0.05f);
  EXPECT_NEAR(b.rotation(), 30.0f, 1e-3f);
}

TEST_F(Bodies, DeactivatedBodiesStopAndRemovedOnesAreGone) {
  eng::Object& shelf = block("shelf", {0, 0}, {4, 0.5f});
  shelf.add<eng::Body>().type = eng::Body::kStatic;
  eng::Object& a = ball("a", {-1, 0.6f}, 0.25f, 1);
  eng::Object& held = ball("held", {1, 3}, 0.25f, 1);
  held.setActive(false);
  steps(30);
  EXPECT_NEAR(a.position().y, 0.5f, 0.02f);  // resting on the shelf
  EXPECT_EQ(held.position().y, 3.0f);        // switched off: does not fall
  held.setActive(true);
  steps(60);
  EXPECT_NEAR(held.position().y, 0.5f, 0.02f);

  shelf.setActive(false);
  steps(20);
  EXPECT_LT(a.position().y, 0.3f);  // the shelf no longer holds them
  shelf.setActive(true);
  a.setPosition(Vec2{-1, 0.6f});
  held.setPosition(Vec2{1, 0.6f});
  steps(30);
  EXPECT_NEAR(a.position().y, 0.5f, 0.02f);
  scene().remove(shelf);
  steps(20);
  EXPECT_LT(a.position().y, 0.3f);
}

TEST_F(Bodies, CollidersBelongToTheNearestBodyAbove) {
  // A body added after its object's collider was already in the world takes it over.
  eng::Object& late = block("late", {-3, 0}, {1, 1});
  steps(1);
  auto& body = late.add<eng::Body>();
  steps(10);
  EXPECT_LT(late.position().y, -0.05f);
  EXPECT_EQ(late.get<eng::Collider>()->body(), &body);

  // A collider on a child rides on its parent's body, offset as placed.
  eng::Object& parent = scene().create("parent");
  parent.setPosition(eng::Vec2{3, 0});
  parent.add<eng::Body>().gravityScale = 0;
  eng::Object& feet = block("feet", {3, -1}, {0.5f, 0.5f});
  feet.setParent(&parent);
  parent.get<eng::Body>()->setVelocity({0, 1});
  steps(50);
  EXPECT_NEAR(parent.position().y, 1.0f, 1e-3f);
  eng::CastHit h = world().raycast({3, 0}, {0, 1}, 0.1f, ~0u);
  ASSERT_TRUE(h);
  EXPECT_EQ(h.object, &feet);
  EXPECT_FALSE(world().raycast({3, -1}, {0, 1}, 0.1f, ~0u));
}

}  // namespace
