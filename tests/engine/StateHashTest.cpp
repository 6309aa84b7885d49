// The state hash: every part of the game state shows in it, down to one bit of a float; it
// is the same for the same state whatever the handles' serial numbers; and taking it changes
// nothing in the run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "engine/assets/Assets.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Registry.h"
#include "engine/core/StateHash.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "support/TestSupport.h"

namespace {

// A behaviour with one field of each kind the hash reads, the way game code has them.
struct HashKeeper : eng::Behaviour {
  ENG_COMPONENT(HashKeeper)
  float health = 10;
  int coins = 0;
  bool angry = false;
  std::string mood = "calm";
  eng::ObjectRef target;
  std::vector<float> marks{1, 2};
  // Its kind's constants.
  float height = 1;
  int sort = 0;
  inline static const std::vector<std::string> kSorts{"small", "big"};
  void fields(eng::FieldVisitor& v) override {
    v.field("health", health);
    v.field("coins", coins);
    v.field("angry", angry);
    v.field("mood", mood);
    v.field("target", target);
    v.field("marks", marks);
    v.constant("height", height, eng::Range{0, 5});
    v.constant("sort", eng::Choice{sort, kSorts});
  }
  void Later() {}
};
ENG_OPERATION(HashKeeper, Later);

// Two objects, one with a body that has been stepped, and a keeper pointing at it.
struct World {
  test::Sandbox box;
  eng::Object* ball = nullptr;
  eng::Object* other = nullptr;
  HashKeeper* keeper = nullptr;
  World() {
    eng::GlobalState::resetAll();
    ball = &box.scene().create("ball");
    ball->add<eng::Body>();
    ball->add<eng::Collider>();
    other = &box.scene().create("other");
    keeper = &other->add<HashKeeper>();
    keeper->target = ball;
    box.frames(3);
  }
  std::uint64_t hash() { return eng::hashState(box.scene(), box.engine.services().random); }
};

TEST(StateHash, EveryPartOfTheStateShowsInIt) {
  const float up = std::nextafter(0.0f, 1.0f);
  const std::pair<const char*, std::function<void(World&)>> changes[] = {
      {"a position by the least bit",
       [&](World& w) {
         auto p = w.other->local().localPosition;
         w.other->setLocalPosition({p.x + up, p.y, p.z});
       }},
      {"a rotation", [](World& w) { w.other->setRotation(1); }},
      {"a scale",
       [](World& w) {
         w.other->setLocalScale({2, 1, 1});
       }},
      {"the active flag", [](World& w) { w.other->setActive(false); }},
      {"a tag", [](World& w) { w.other->setTag("Monster"); }},
      {"a name", [](World& w) { w.other->setName("renamed"); }},
      {"a layer", [](World& w) { w.other->setLayer(6); }},
      {"a parent", [](World& w) { w.other->setParent(w.ball); }},
      {"a velocity",
       [](World& w) {
         w.ball->get<eng::Body>()->setVelocity({0, 0.5f});
       }},
      {"a float field", [](World& w) { w.keeper->health = 9.5f; }},
      {"an int field", [](World& w) { w.keeper->coins = 1; }},
      {"a flag field", [](World& w) { w.keeper->angry = true; }},
      {"a text field", [](World& w) { w.keeper->mood = "cross"; }},
      {"a list field", [](World& w) { w.keeper->marks.push_back(3); }},
      {"a reference", [](World& w) { w.keeper->target = w.other; }},
      {"a component's field", [](World& w) { w.ball->get<eng::Collider>()->friction = 0.25f; }},
      {"a new object", [](World& w) { w.box.scene().create("more"); }},
      {"a removal under way", [](World& w) { w.box.scene().remove(*w.other); }},
      {"a delayed call", [](World& w) { w.box.scene().callLater(*w.keeper, "Later", 1); }},
      {"the scene's clock", [](World& w) { w.box.scene().clock().accumulator += 0.001f; }},
      {"a number drawn", [](World& w) { w.box.engine.services().random.range(0, 10); }},
  };
  World same;
  EXPECT_EQ(same.hash(), same.hash()) << "taking it twice";
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    World w;
    const std::uint64_t before = w.hash();
    EXPECT_EQ(before, same.hash()) << "the same state, another set of objects and serials";
    change(w);
    EXPECT_NE(w.hash(), before);
  }
}

TEST(StateHash, AKindsConstantsStayOutOfIt) {
  World w;
  const std::uint64_t before = w.hash();
  w.keeper->height = 2.5f;
  w.keeper->sort = 1;
  EXPECT_EQ(w.hash(), before);
  w.keeper->health = 9.5f;  // the fields beside them still go in
  EXPECT_NE(w.hash(), before);
}

TEST(StateHash, ExtraStateGoesIn) {
  World w;
  int round = 1;
  auto withRound = [&] {
    return eng::hashState(w.box.scene(), w.box.engine.services().random,
                          [&](eng::FieldVisitor& v) { v.field("round", round); });
  };
  const std::uint64_t one = withRound();
  EXPECT_NE(one, w.hash());
  round = 2;
  EXPECT_NE(withRound(), one);
}

TEST(StateHash, TakingItMakesNoBodyBeforeItsTime) {
  // Game code sets a new body's fields after making it; the body reads them as it first
  // steps. A hash taken in between must not make it with the fields as they were.
  test::Sandbox box;
  eng::Object& o = box.scene().create("floater");
  auto& body = o.add<eng::Body>();
  o.add<eng::Collider>();
  eng::hashState(box.scene(), box.engine.services().random);
  body.gravityScale = 0;
  box.frames(30);
  EXPECT_EQ(o.position().y, 0.0f) << "made before its gravity was switched off, it fell";
}

// A real scene, with bodies made as they first step and random numbers drawn, hashed after
// every frame or only at the end: the same end.
std::uint64_t endOfWalkers(std::uint64_t seed, bool hashEveryFrame) {
  eng::GlobalState::resetAll();
  test::Sandbox box;
  eng::Assets assets{SPELLWARD_SOURCE_ASSETS};
  assets.loadLayers();
  box.engine.services().random.seed(seed);
  box.engine.setSceneLoader(
      [&](const std::string& n, eng::Services& s) { return assets.loadScene(n, s); });
  box.engine.loadSceneNow("Walkers");
  for (int i = 0; i < 180; ++i) {
    if (hashEveryFrame) eng::hashState(box.scene(), box.engine.services().random);
    box.frames(1);
  }
  return eng::hashState(box.scene(), box.engine.services().random);
}

TEST(StateHash, TakingItChangesNothingAndTheSeedShows) {
  const std::uint64_t plain = endOfWalkers(3, false);
  EXPECT_EQ(endOfWalkers(3, true), plain);
  EXPECT_NE(endOfWalkers(4, false), plain);
}

}  // namespace
