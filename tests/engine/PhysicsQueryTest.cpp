// Ray and circle casts: by layer mask, nearest hit first, triggers and solids alike, and a
// hit at distance 0 for a ray that starts inside or on the edge of a collider.
#include <optional>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"

namespace {

using namespace physics_test;
using eng::LayerMatrix;
using eng::Vec2;

// Casts rays and circles at three fixed colliders and checks which object, distance and point come
// back. SetUp first lets PhysicsTest reset the layer matrix, then places a solid box over -1..1 on
// both axes, a circle of radius 0.5 at x = 5 and a trigger box over x -6..-4, each on its own
// layer. A mask can thus single out one of them. Most checks run no physics step, so casts must
// see new, moved, disabled and inactive objects at once; only the resting foot needs steps, in a
// scene of its own.
class Casts : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    block("block", {0, 0}, {2, 2}, false, LayerMatrix::layer("Platform"));
    ball("post", {5, 0}, 0.5f, 0, LayerMatrix::layer("Monster"));
    block("zone", {-5, 0}, {2, 2}, true, LayerMatrix::layer("Item"));
  }
};

TEST_F(Casts, RaysFindTheNearestColliderOnTheirLayers) {
  struct Case {
    const char* what;
    Vec2 from, dir;
    float length;
    std::uint32_t mask;
    const char* hit;  // null: nothing
    float distance;
  };
  const std::uint32_t platform = LayerMatrix::mask({"Platform"});
  const std::uint32_t monster = LayerMatrix::mask({"Monster"});
  const std::uint32_t item = LayerMatrix::mask({"Item"});
  // Distances follow from the fixture's edges. From (0, 3) down to the box's top at y = 1 is 2, so
  // a length of 1.9 misses. From x = 3 the circle's near side at 4.5 is 1.5 away, the box's face
  // at 1 is 2 away and the trigger's face at -4 is 7 away.
  const Case cases[] = {
      {"from above", {0, 3}, {0, -1}, 5, platform, "block", 2},
      {"direction need not be a unit", {0, 3}, {0, -4}, 5, platform, "block", 2},
      {"too short", {0, 3}, {0, -1}, 1.9f, platform, nullptr, 0},
      {"pointing away", {0, 3}, {0, 1}, 5, platform, nullptr, 0},
      {"from inside", {0.5f, 0.5f}, {1, 0}, 0.1f, platform, "block", 0},
      {"from the top edge, pointing away", {0, 1}, {0, 1}, 1, platform, "block", 0},
      {"from a side edge, along it", {1, -0.5f}, {0, 1}, 0.2f, platform, "block", 0},
      {"from inside, zero length", {0, 0}, {1, 0}, 0, platform, "block", 0},
      {"inside a circle", {5.2f, 0}, {1, 0}, 0.1f, monster, "post", 0},
      {"other layers are passed through", {3, 0}, {1, 0}, 5, platform, nullptr, 0},
      {"a circle on its layer", {3, 0}, {1, 0}, 5, monster, "post", 1.5f},
      {"a nearer collider off the mask is skipped", {3, 0}, {-1, 0}, 10, item, "zone", 7},
      {"the nearest of two on the mask", {3, 0}, {-1, 0}, 10, item | platform, "block", 2},
      {"empty mask", {0, 0}, {1, 0}, 10, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::CastHit h = world().raycast(c.from, c.dir, c.length, c.mask);
    // rayHits must agree with raycast in every case, the misses included.
    EXPECT_EQ(world().rayHits(c.from, c.dir, c.length, c.mask), c.hit != nullptr);
    if (!c.hit) {
      EXPECT_FALSE(h);
      continue;
    }
    ASSERT_TRUE(h);
    EXPECT_EQ(h.object->name(), c.hit);
    EXPECT_EQ(h.collider, h.object->get<eng::Collider>());
    EXPECT_NEAR(h.distance, c.distance, 1e-3f);
    // The distance is in world units, not in multiples of dir, so dir is normalised first. With
    // dir (0, -4) and distance 2 from y = 3, the point is 3 - 4 / 4 * 2 = 1, the top of the box.
    float n = c.dir.length();
    EXPECT_NEAR(h.point.x, c.from.x + c.dir.x / n * c.distance, 1e-3f);
    EXPECT_NEAR(h.point.y, c.from.y + c.dir.y / n * c.distance, 1e-3f);
  }
}

TEST_F(Casts, CirclesFindOverlapsOnTheirLayers) {
  struct Case {
    Vec2 at;
    float radius;
    std::initializer_list<std::string_view> layers;
    const char* hit;
  };
  // The near pairs lie on both sides of an edge: a circle of radius 0.5 at y = 1.4 reaches down to
  // 0.9, inside the box, while at 1.6 it stops at 1.1. Radius 0 tests a single point. The last
  // circle covers x 0.5..4.5 and so overlaps the box, but Platform is not among its layers.
  const Case cases[] = {
      {{0, 1.4f}, 0.5f, {"Platform"}, "block"},   {{0, 1.6f}, 0.5f, {"Platform"}, nullptr},
      {{5.9f, 0}, 0.5f, {"Monster"}, "post"},     {{5.9f, 0}, 0.5f, {"Platform"}, nullptr},
      {{-5, 0}, 0, {"Item", "Platform"}, "zone"}, {{2.5f, 0}, 2, {"Item", "Core"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " r " << c.radius);
    eng::CastHit h = world().overlapCircle(c.at, c.radius, c.layers);
    // Comparing optionals lets a wrong hit or a wrong miss fail with both values shown, and the
    // name is read only when there is a hit.
    EXPECT_EQ(h ? std::optional<std::string>(h.object->name()) : std::nullopt,
              c.hit ? std::optional<std::string>(c.hit) : std::nullopt);
  }
}

TEST_F(Casts, DisabledCollidersAndInactiveObjectsAreNotFound) {
  // Every bit is set, so no miss below can be put down to the layer.
  const std::uint32_t all = ~0u;
  eng::Object& b = *scene().find("block");
  b.get<eng::Collider>()->setEnabled(false);
  EXPECT_FALSE(world().raycast({0, 0}, {0, -1}, 0.5f, all));
  EXPECT_FALSE(world().overlapCircle({0, 0}, 0.1f, all));
  b.get<eng::Collider>()->setEnabled(true);
  EXPECT_TRUE(world().raycast({0, 0}, {0, -1}, 0.5f, all));

  eng::Object& post = *scene().find("post");
  // The collider itself stays enabled here; the inactive object alone must hide it.
  post.setActive(false);
  EXPECT_FALSE(world().raycast({5, 0}, {1, 0}, 0.1f, all));
  EXPECT_FALSE(world().overlapCircle({5, 0}, 0.1f, all));
}

TEST_F(Casts, RaysAnswerTheSameThroughACrowdAndAfterLayerChanges) {
  // A crowd on one layer (more colliders than a cast tests one by one) and the block alone on
  // another: casts on either layer see what is there, whichever way they search.
  std::vector<eng::Object*> crowd;
  // The balls stand at x -1 to 0.9 in steps of 0.1 and cover y 1.1..1.3, just above the box's top
  // at 1. A ray down at x = 0 has to pass them to reach Platform.
  for (int i = 0; i < 20; ++i)
    crowd.push_back(&ball("m" + std::to_string(i), {-1 + 0.1f * static_cast<float>(i), 1.2f}, 0.1f,
                          0, LayerMatrix::layer("Monster")));
  const std::uint32_t platform = LayerMatrix::mask({"Platform"});
  const std::uint32_t monster = LayerMatrix::mask({"Monster"});
  const std::uint32_t door = LayerMatrix::mask({"Door"});
  const Vec2 above{0, 3}, down{0, -1};
  EXPECT_TRUE(world().rayHits(above, down, 5, platform));
  EXPECT_TRUE(world().rayHits(above, down, 5, monster));
  // m10 stands at x = -1 + 10 * 0.1 = 0, so its top at y = 1.3 is met first, 1.7 below the start.
  EXPECT_EQ(world().raycast(above, down, 5, monster).object->name(), "m10");
  EXPECT_FALSE(world().rayHits(above, down, 5, door));

  eng::Object& block = *scene().find("block");
  block.setLayer(LayerMatrix::layer("Door"));
  EXPECT_FALSE(world().rayHits(above, down, 5, platform)) << "nothing left on Platform";
  EXPECT_TRUE(world().rayHits(above, down, 5, door));
  EXPECT_TRUE(world().rayHits({0, 0.5f}, {1, 0}, 0.1f, door)) << "from inside";
  block.setLayer(LayerMatrix::layer("Monster"));  // into the crowd
  EXPECT_FALSE(world().rayHits(above, down, 5, door));
  EXPECT_TRUE(world().rayHits({0, 0.5f}, {1, 0}, 0.1f, monster));
  // The layers are now swapped round: Door holds the crowd, and Monster only the block and the
  // fixture's post, which the short ray from (0, 0.5) can't reach.
  for (eng::Object* m : crowd) m->setLayer(LayerMatrix::layer("Door"));
  EXPECT_TRUE(world().rayHits(above, down, 5, door));
  EXPECT_EQ(world().raycast({0, 0.5f}, {1, 0}, 0.1f, monster).object, &block);
  block.get<eng::Collider>()->setEnabled(false);
  EXPECT_FALSE(world().rayHits({0, 0.5f}, {1, 0}, 0.1f, monster)) << "disabled";
  block.get<eng::Collider>()->setEnabled(true);
  EXPECT_TRUE(world().rayHits({0, 0.5f}, {1, 0}, 0.1f, monster));
  block.setActive(false);
  EXPECT_FALSE(world().rayHits({0, 0.5f}, {1, 0}, 0.1f, monster)) << "inactive";
}

TEST_F(Casts, AFootRestingOnTheGroundIsOnIt) {
  // Box2D keeps a resting shape a hair above the ground; a probe along the sole still hits.
  restart();
  block("ground", {0, 0}, {10, 1}, false, LayerMatrix::layer("Platform"));
  // The ground's top is at 0.5, so the ball's centre should settle at 0.5 + 0.25 = 0.75.
  eng::Object& hero = ball("hero", {0, 1}, 0.25f, 1);
  steps(60);
  Vec2 at = hero.position().xy();
  ASSERT_NEAR(at.y, 0.75f, 0.02f);
  // Runs along the bottom of the ball over its full width of 0.5. If the ball rests slightly high,
  // this ray is parallel to the ground and just above it, and it must still count as a hit.
  eng::CastHit h = world().raycast({at.x - 0.25f, at.y - 0.25f}, {1, 0}, 0.5f, {"Platform"});
  ASSERT_TRUE(h);
  EXPECT_EQ(h.object->name(), "ground");
}

}  // namespace
