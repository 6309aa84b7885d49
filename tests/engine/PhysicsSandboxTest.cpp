// The physics sandbox behaviours: walkers patrol only on the ground, within their beat and
// their speed cap; the spawner lays out its row; the trigger counter counts.
#include <algorithm>
#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "sandbox/TriggerCounter.h"
#include "sandbox/Walker.h"
#include "sandbox/WalkerSpawner.h"

namespace {

using namespace physics_test;
using eng::Vec2;

// Runs the sandbox behaviours first in small hand-built scenes, then in scenes loaded from the
// assets. Here SetUp lays a ground whose top is at y = 0.5 and fills a one-object walker template,
// which tests spawn directly or hand to a spawner. Tests then run frames and read positions,
// velocities and counters. The collision rule is set after PhysicsTest::SetUp, because that call
// resets the layer matrix.
class Sandboxes : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    eng::LayerMatrix::setCollision("Monster", "Monster", false);
    block("ground", {0, 0}, {120, 1}, false, eng::LayerMatrix::layer("Platform"));
    walkerTpl.name = "Walker";
    walkerTpl.objects.push_back(std::make_unique<eng::Object>("Walker"));
    eng::Object& w = walkerTpl.root();
    w.setLayer(eng::LayerMatrix::layer("Monster"));
    auto& b = w.add<eng::Body>();
    // Without this, friction could set the circle rolling as it moves along the ground.
    b.fixedRotation = true;
    auto& c = w.add<eng::Collider>();
    c.shape = eng::Collider::kCircle;
    c.radius = 0.25f;
    w.add<sandbox::Walker>();
  }
  sandbox::Walker& walker(Vec2 at) { return *scene().spawn(walkerTpl, at).get<sandbox::Walker>(); }
  // The spawner test hands out a pointer to this template, so it has to stay alive while frames
  // run.
  eng::Template walkerTpl;
};

TEST_F(Sandboxes, WalkersPatrolTheirBeatOnTheGroundOnly) {
  sandbox::Walker& w = walker({49, 0.76f});
  sandbox::Walker& flyer = walker({0, 30});
  // Keeps it up at y = 30, so it never touches the ground during the run.
  flyer.object().get<eng::Body>()->gravityScale = 0;
  float maxX = 0, maxSpeed = 0;
  for (int f = 0; f < 300; ++f) {
    engine().frame(1.0f / 60);
    // Peaks are taken every frame, since the walker has turned and come back by the end of the 5
    // seconds.
    maxX = std::max(maxX, w.object().position().x);
    maxSpeed = std::max(maxSpeed, std::abs(w.object().get<eng::Body>()->velocity().x));
  }
  EXPECT_GT(maxX, 50.0f);  // it walked past the turning point ...
  EXPECT_LT(maxX, 51.5f);  // ... and soon turned back
  EXPECT_EQ(w.direction, -1);
  EXPECT_LT(w.object().position().x, 49.0f);
  EXPECT_LE(maxSpeed, 1.5f + 1e-4f);
  // Together with the cap above, this shows that the walker really gets close to 1.5 rather than
  // creeping along.
  EXPECT_GT(maxSpeed, 1.4f);
  EXPECT_EQ(flyer.object().get<eng::Body>()->velocity().x, 0.0f);  // no ground: no push
}

TEST_F(Sandboxes, SpawnerLaysOutItsRow) {
  eng::Object& s = scene().create("spawner");
  s.setPosition(Vec2{10, 0.76f});
  auto& sp = s.add<sandbox::WalkerSpawner>();
  sp.walker = {"Walker", &walkerTpl};
  sp.count = 5;
  sp.width = 8;
  // The row must be there after a single frame, before the walkers have gone far: at 1.5 units a
  // second, one frame is 0.025, within the tolerance of 0.05 below.
  engine().frame(1.0f / 60);
  std::vector<float> xs;
  for (eng::Object* o : scene().objects())
    if (o->get<sandbox::Walker>()) xs.push_back(o->position().x);
  ASSERT_EQ(xs.size(), 5u);
  // Sorted so that the check doesn't depend on the order of the scene's objects. Five walkers over
  // a width of 8 centred on 10 stand 8 / 4 = 2 apart: 6, 8, 10, 12, 14.
  std::sort(xs.begin(), xs.end());
  for (std::size_t i = 0; i < xs.size(); ++i)
    EXPECT_NEAR(xs[i], 6.0f + 2.0f * static_cast<float>(i), 0.05f);
}

TEST_F(Sandboxes, TriggerCounterCountsAndLogs) {
  eng::LogCapture log;
  eng::Object& zone = block("zone", {0, 5}, {2, 1}, true);
  auto& counter = zone.add<sandbox::TriggerCounter>();
  ball("stone", {0, 7}, 0.25f, 1);
  int framesInside = 0;
  for (int f = 0; f < 40; ++f) {
    steps(1);
    // The step of the begin counts as inside and the step of the end doesn't. A begin in step 25
    // and an end in step 37 would give 12, and the counter must have had as many stays.
    if (counter.begins > counter.ends) ++framesInside;
  }
  EXPECT_EQ(counter.begins, 1);
  EXPECT_EQ(counter.ends, 1);
  EXPECT_EQ(counter.stays, framesInside);
  EXPECT_GT(framesInside, 2);
  EXPECT_TRUE(log.contains("zone: begin stone (1)"));
  EXPECT_TRUE(log.contains("zone: end stone (1)"));
}

/// The sandbox scenes as the program runs them: loaded from the real assets folder.
class SandboxScenes : public PhysicsTest {
 protected:
  // The loader has to be set before loadSceneNow asks for a scene by name. It captures this
  // fixture and reads through its assets.
  void load(const std::string& name) {
    assets.loadLayers();
    engine().setSceneLoader(
        [this](const std::string& n, eng::Services& s) { return assets.loadScene(n, s); });
    engine().loadSceneNow(name);
  }
  // Collects the objects that carry a T, in scene order. The pointers don't own the objects and
  // hold only as long as those stay in the scene.
  template <class T>
  std::vector<eng::Object*> with() {
    std::vector<eng::Object*> out;
    for (eng::Object* o : scene().objects())
      if (o->get<T>()) out.push_back(o);
    return out;
  }
  eng::Assets assets{SPELLWARD_SOURCE_ASSETS};
};

TEST_F(SandboxScenes, WalkersStandOnTheGroundAndWalk) {
  load("Walkers");
  engine().frame(1.0f / 60);
  EXPECT_FALSE(eng::LayerMatrix::collides(6, 6));  // they pass through each other
  std::vector<eng::Object*> walkers = with<sandbox::Walker>();
  ASSERT_EQ(walkers.size(), 100u);
  // Start positions are kept because they decide later which way each walker should be heading.
  std::vector<float> startX;
  for (eng::Object* w : walkers) startX.push_back(w->position().x);
  for (int f = 0; f < 120; ++f) engine().frame(1.0f / 60);
  for (std::size_t i = 0; i < walkers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(walkers[i]->position().y, 0.75f, 0.02f);
    // Those that started near the end of the beat have turned already.
    int dir = walkers[i]->get<sandbox::Walker>()->direction;
    // 120 frames are 2 seconds, or 3 units at a speed of 1.5, so a walker from x = 47 just gets to
    // the turning point at 50.
    EXPECT_EQ(dir, startX[i] < 47 ? 1 : -1);
    EXPECT_NEAR(walkers[i]->get<eng::Body>()->velocity().x, 1.5f * static_cast<float>(dir), 0.01f);
    // Only walkers that never turned can be held to a distance; 2 of the possible 3 units leaves
    // room for speeding up.
    if (dir == 1) {
      EXPECT_GT(walkers[i]->position().x, startX[i] + 2.0f);
    }
  }
}

TEST_F(SandboxScenes, StonesPassTheTriggerZoneOnce) {
  load("TriggerZone");
  for (int f = 0; f < 300; ++f) engine().frame(1.0f / 60);
  auto* counter = scene().find("Zone")->get<sandbox::TriggerCounter>();
  EXPECT_EQ(counter->begins, 2);
  EXPECT_EQ(counter->ends, 2);
  // Stays are summed over both stones.
  EXPECT_GT(counter->stays, 4);
  for (const char* stone : {"Stone A", "Stone B"})
    EXPECT_LT(scene().find(stone)->position().y, 1.5f);
}

TEST_F(SandboxScenes, BoxStackComesToRestOnTheGround) {
  load("BoxStack");
  for (int f = 0; f < 300; ++f) engine().frame(1.0f / 60);
  std::vector<eng::Object*> boxes = with<eng::Body>();
  ASSERT_EQ(boxes.size(), 8u);
  for (eng::Object* b : boxes) {
    SCOPED_TRACE(b->name());
    EXPECT_GT(b->position().y, 0.9f);  // above the ground's top face, not through it
    // After 5 seconds a box still sliding or toppling would be faster than this.
    EXPECT_LT(b->get<eng::Body>()->velocity().length(), 0.05f);
  }
}

}  // namespace
