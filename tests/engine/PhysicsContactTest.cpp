// Contact calls: Begin, a Stay every step, End, on both sides; one collider however many of
// its shapes touch; what switches a collider off; and a step's calls surviving its handlers.
#include "PhysicsTestKit.h"
#include "engine/core/Object.h"

namespace {

using namespace physics_test;
using eng::Vec2;

class Contacts : public PhysicsTest {};

TEST_F(Contacts, BothSidesGetBeginEveryStayAndEnd) {
  for (bool trigger : {true, false}) {
    SCOPED_TRACE(trigger ? "trigger" : "solid");
    restart();
    std::string k = trigger ? "Trigger" : "Contact";
    eng::Object& ground = block("ground", {0, 0}, {4, 1}, trigger);
    eng::Object& b = ball("ball", {0, 3});
    steps(2);
    EXPECT_EQ(take(ground), Calls{});

    b.setPosition(Vec2{0, 0.7f});  // overlapping the top face
    steps(1);
    EXPECT_EQ(take(b), (Calls{k + "Begin(ground)", k + "Stay(ground)"}));
    EXPECT_EQ(take(ground), (Calls{k + "Begin(ball)", k + "Stay(ball)"}));
    steps(3);
    Calls stays(3, k + "Stay(ground)");
    EXPECT_EQ(take(b), stays);
    EXPECT_EQ(take(ground).size(), 3u);

    b.setPosition(Vec2{0, 3});
    steps(2);
    EXPECT_EQ(take(b), Calls{k + "End(ground)"});
    EXPECT_EQ(take(ground), Calls{k + "End(ball)"});
  }
}

TEST_F(Contacts, ABodyAtRestKeepsItsStaysAndWakesToAPushOrANewcomer) {
  // Bodies that come to rest sleep (the world does not solve them), but what touches them
  // goes on being reported, and they answer a push and a body that comes to them.
  block("ground", {0, 0}, {20, 1});
  block("zone", {0, 1}, {2, 1}, true);
  eng::Object& b = ball("ball", {0, 0.75f}, 0.25f, 1);
  b.get<eng::Body>()->fixedRotation = true;  // it slides to a stop instead of rolling on
  steps(200);                                // long at rest
  take(b);
  steps(5);
  const Calls got = take(b);
  EXPECT_EQ(std::count(got.begin(), got.end(), "ContactStay(ground)"), 5);
  EXPECT_EQ(std::count(got.begin(), got.end(), "TriggerStay(zone)"), 5);
  b.get<eng::Body>()->addImpulse({6, 0});
  steps(60);
  EXPECT_GT(b.position().x, 2) << "a push wakes it";
  const Calls moved = take(b);
  EXPECT_NE(std::find(moved.begin(), moved.end(), "TriggerEnd(zone)"), moved.end());
  b.get<eng::Body>()->setVelocity({0, 0});
  eng::Object& c = ball("newcomer", {b.position().x + 1.5f, 0.75f}, 0.25f, 1);
  c.get<eng::Body>()->fixedRotation = true;
  steps(200);
  take(b);
  c.get<eng::Body>()->addImpulse({-4, 0});
  steps(60);
  const Calls met = take(b);
  EXPECT_NE(std::find(met.begin(), met.end(), "ContactBegin(newcomer)"), met.end())
      << "a sleeping body is met by one that rolls into it";
}

TEST_F(Contacts, CapsuleIsOneColliderHoweverManyPartsTouch) {
  struct Case {
    const char* what;
    Vec2 wallAt, wallSize;
    bool trigger;
    Vec2 inside, partly, away;
  };
  // A capsule 0.5 wide and 2 high: two end circles and a box between them.
  const Case cases[] = {
      {"inside a zone", {0, 0}, {4, 4}, true, {0, 0}, {0, 2.6f}, {0, 6}},
      {"against a wall", {1, 0}, {1, 4}, false, {0.3f, 0}, {0.3f, 2.3f}, {-3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    eng::Object& wall = block("wall", c.wallAt, c.wallSize, c.trigger);
    eng::Object& cap = ball("capsule", c.away);
    auto* col = cap.get<eng::Collider>();
    col->shape = eng::Collider::kCapsule;
    col->size = {0.5f, 2};
    cap.get<eng::Body>()->fixedRotation = true;
    steps(1);
    cap.setPosition(c.inside);
    steps(3);
    Calls got = take(wall);
    std::string k = c.trigger ? "Trigger" : "Contact";
    EXPECT_EQ(got, (Calls{k + "Begin(capsule)", k + "Stay(capsule)", k + "Stay(capsule)",
                          k + "Stay(capsule)"}));
    cap.setPosition(c.partly);  // only the top circle still touches
    cap.get<eng::Body>()->setVelocity({0, 0});
    steps(2);
    EXPECT_EQ(take(wall), (Calls{k + "Stay(capsule)", k + "Stay(capsule)"}));
    cap.setPosition(c.away);
    steps(2);
    EXPECT_EQ(take(wall), Calls{k + "End(capsule)"});
    EXPECT_EQ(take(cap).back(), k + "End(wall)");
  }
}

TEST_F(Contacts, DisabledColliderEndsOnBothSidesAndBeginsAgainWhenEnabled) {
  eng::Object& zone = block("zone", {0, 0}, {2, 2}, true);
  eng::Object& b = ball("ball", {0, 0});
  steps(1);
  take(zone), take(b);
  b.get<eng::Collider>()->setEnabled(false);
  steps(2);
  EXPECT_EQ(take(zone), Calls{"TriggerEnd(ball)"});
  EXPECT_EQ(take(b), Calls{"TriggerEnd(zone)"});
  b.get<eng::Collider>()->setEnabled(true);
  steps(1);
  EXPECT_EQ(take(zone), (Calls{"TriggerBegin(ball)", "TriggerStay(ball)"}));
}

TEST_F(Contacts, InactiveObjectsTakeNoPart) {
  eng::Object& zone = block("zone", {0, 0}, {2, 2}, true);
  eng::Object& parent = scene().create("parent");
  eng::Object& b = ball("ball", {0, 0});
  b.setParent(&parent);
  parent.setActive(false);
  steps(2);
  EXPECT_EQ(take(zone), Calls{});
  EXPECT_EQ(take(b), Calls{});

  parent.setActive(true);
  steps(1);
  EXPECT_EQ(take(zone), (Calls{"TriggerBegin(ball)", "TriggerStay(ball)"}));
  take(b);
  b.setActive(false);
  steps(2);
  // The zone is told; the switched-off ball hears nothing.
  EXPECT_EQ(take(zone), Calls{"TriggerEnd(ball)"});
  EXPECT_EQ(take(b), Calls{});
}

/// Removes whatever it touches and switches that object's collider off.
struct Destroyer : eng::Behaviour {
  ENG_COMPONENT(Destroyer)
  void onTriggerBegin(eng::Object& other) override {
    other.get<eng::Collider>()->setEnabled(false);
    scene().remove(other);
  }
};

TEST_F(Contacts, OneStepsCallsAllArriveWhateverTheHandlersDo) {
  // A bolt that enters two monsters in one step reaches both, though the first removes it.
  eng::Object& m1 = block("m1", {-0.5f, 0}, {0.6f, 1});
  eng::Object& m2 = block("m2", {0.5f, 0}, {0.6f, 1});
  m1.add<Destroyer>();
  m2.add<Destroyer>();
  eng::Object& bolt = ball("bolt", {0, 5}, 0.5f);
  bolt.get<eng::Collider>()->trigger = true;
  steps(1);
  bolt.setPosition(Vec2{0, 0});
  steps(1);
  // Each monster: its Begin and Stay of the step, then the End when the bolt goes away.
  EXPECT_EQ(take(m1), (Calls{"TriggerBegin(bolt)", "TriggerStay(bolt)", "TriggerEnd(bolt)"}));
  EXPECT_EQ(take(m2), (Calls{"TriggerBegin(bolt)", "TriggerStay(bolt)", "TriggerEnd(bolt)"}));
  EXPECT_EQ(scene().find("bolt"), nullptr);
  steps(2);
  EXPECT_EQ(take(m1), Calls{});
}

/// Counts its trigger Begins and has no other handler.
struct BeginCounter : eng::Behaviour {
  ENG_COMPONENT(BeginCounter)
  int begins = 0;
  void onTriggerBegin(eng::Object&) override { ++begins; }
};

TEST_F(Contacts, BehavioursAddedDuringAContactGetItsLaterCalls) {
  // The zone has no behaviour at first, the ball one with nothing but a Begin handler, so
  // nobody hears the pair's Stays; each gains a recorder while they touch, which hears the
  // rest of the contact.
  eng::Object& zone = scene().create("zone");
  auto& area = zone.add<eng::Collider>();
  area.size = {2, 2};
  area.trigger = true;
  eng::Object& b = scene().create("ball");
  b.add<eng::Body>().gravityScale = 0;
  b.add<eng::Collider>().shape = eng::Collider::kCircle;
  auto& counter = b.add<BeginCounter>();
  steps(2);
  EXPECT_EQ(counter.begins, 1);

  zone.add<Recorder>();
  b.add<Recorder>();
  steps(1);
  EXPECT_EQ(take(zone), Calls{"TriggerStay(ball)"});
  EXPECT_EQ(take(b), Calls{"TriggerStay(zone)"});

  b.setPosition(Vec2{0, 5});
  steps(2);
  EXPECT_EQ(take(zone), Calls{"TriggerEnd(ball)"});
  EXPECT_EQ(take(b), Calls{"TriggerEnd(zone)"});
  EXPECT_EQ(counter.begins, 1);
}

// A handler a class takes from a base of its own, not from Behaviour, is one it has.
class StayBase : public eng::Behaviour {
 public:
  int stays = 0;
  void onTriggerStay(eng::Object&) override { ++stays; }
};
class StayHeir final : public StayBase {
  ENG_COMPONENT(StayHeir)
};
class Quiet final : public eng::Behaviour {
  ENG_COMPONENT(Quiet)
};

TEST_F(Contacts, EachBehaviourNamesTheHandlersOfItsOwn) {
  // Bits: solid Begin, Stay, End (1, 2, 4), then trigger Begin, Stay, End (8, 16, 32).
  EXPECT_EQ(Quiet{}.contactHandlers(), 0);
  EXPECT_EQ(BeginCounter{}.contactHandlers(), 8);
  EXPECT_EQ(StayHeir{}.contactHandlers(), 16);
  EXPECT_EQ(Recorder{}.contactHandlers(), 0x3f);
  EXPECT_EQ(eng::Collider{}.contactHandlers(), 0);  // not a behaviour

  // The heir hears the Stays its base handles.
  eng::Object& zone = block("zone", {0, 0}, {2, 2}, true);
  eng::Object& b = scene().create("ball");
  b.add<eng::Body>().gravityScale = 0;
  b.add<eng::Collider>().shape = eng::Collider::kCircle;
  auto& heir = b.add<StayHeir>();
  steps(3);
  EXPECT_EQ(heir.stays, 3);
  EXPECT_EQ(take(zone).size(), 4u);  // Begin and three Stays
}

TEST_F(Contacts, RemovedObjectsPartnerGetsItsEndAtTheRemoval) {
  eng::Object& zone = block("zone", {0, 0}, {2, 2}, true);
  eng::Object& b = ball("ball", {0, 0});
  eng::Object& kept = ball("kept", {0.5f, 0});
  steps(1);
  take(zone);
  scene().remove(b);
  EXPECT_EQ(take(zone), Calls{});  // still there until the end of the step
  scene().flushRemovals();
  EXPECT_EQ(take(zone), Calls{"TriggerEnd(ball)"});
  steps(1);
  EXPECT_EQ(take(zone), Calls{"TriggerStay(kept)"});
  take(kept);
  scene().remove(zone);  // asked before the step: the step still sees it, then it goes
  steps(1);
  EXPECT_EQ(take(kept), (Calls{"TriggerStay(zone)", "TriggerEnd(zone)"}));
}

}  // namespace
