// The promises of one frame: what runs, in which order, and what a step still sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> g_trace;

/// Writes every hook it gets into g_trace as "<label>.<hook>".
struct Recorder : eng::Behaviour {
  ENG_COMPONENT(Recorder)
  std::string label = "r";
  void fields(eng::FieldVisitor& v) override { v.field("label", label); }
  void setup() override { g_trace.push_back(label + ".setup"); }
  void physicsStep() override { g_trace.push_back(label + ".physics"); }
  void frame() override { g_trace.push_back(label + ".frame"); }
  void lateFrame() override { g_trace.push_back(label + ".late"); }
  void Ping() { g_trace.push_back(label + ".ping"); }
  void Pong() { g_trace.push_back(label + ".pong"); }
};
ENG_REGISTER(Recorder);
ENG_OPERATION(Recorder, Ping);
ENG_OPERATION(Recorder, Pong);

Recorder& addRecorder(eng::Scene& s, const std::string& label) {
  auto& r = s.create(label).add<Recorder>();
  r.label = label;
  return r;
}

std::vector<std::string> only(const std::string& suffix) {
  std::vector<std::string> out;
  for (auto& t : g_trace)
    if (t.size() >= suffix.size() &&
        t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(t);
  return out;
}

class FrameOrder : public ::testing::Test {
 protected:
  void SetUp() override { g_trace.clear(); }
  test::Sandbox box;
};

TEST_F(FrameOrder, StepsRunInFrameOrder) {
  addRecorder(box.scene(), "a");
  box.engine.setInputHook([](eng::Scene&) { g_trace.push_back("input"); });
  box.engine.setOutputHook([](eng::Scene&) { g_trace.push_back("output"); });
  // Two frames of 0.02 s: each runs exactly one physics step.
  box.engine.frame(0.02f);
  box.engine.frame(0.02f);
  std::vector<std::string> want = {"input", "a.setup",   "a.physics", "a.frame", "a.late", "output",
                                   "input", "a.physics", "a.frame",   "a.late",  "output"};
  EXPECT_EQ(g_trace, want);
}

TEST_F(FrameOrder, FixedStepsAccumulateFromFrameTime) {
  addRecorder(box.scene(), "a");
  box.frames(6);  // 0.1 s of 1/60 s frames holds five steps of 0.02 s
  EXPECT_EQ(only(".physics").size(), 5u);
  EXPECT_EQ(only(".frame").size(), 6u);
  // A stall is capped: one huge frame runs at most the per-frame step limit.
  g_trace.clear();
  box.engine.frame(2.0f);
  EXPECT_EQ(static_cast<int>(only(".physics").size()), box.scene().clock().maxStepsPerFrame);
}

TEST_F(FrameOrder, FrameStepsGoInCreationOrder) {
  for (const char* l : {"c", "a", "b"}) addRecorder(box.scene(), l);
  box.frames(1);
  EXPECT_EQ(only(".frame"), (std::vector<std::string>{"c.frame", "a.frame", "b.frame"}));
}

/// Spawns a copy and sets its label after the copy exists, as game code does.
// Steps a class takes from a base of its own are its own; one it leaves as every behaviour
// starts it (here the late step) does nothing and is passed over.
struct StepsOfItsBase : eng::Behaviour {
  void physicsStep() override { g_trace.push_back("heir.physics"); }
  void frame() override { g_trace.push_back("heir.frame"); }
};
struct StepsHeir final : StepsOfItsBase {
  ENG_COMPONENT(StepsHeir)
};

TEST_F(FrameOrder, StepsTakenFromABaseRunAmongTheOthersInCreationOrder) {
  addRecorder(box.scene(), "a");
  box.scene().create("heir").add<StepsHeir>();
  addRecorder(box.scene(), "b");
  EXPECT_EQ(StepsHeir{}.stepHandlers(), 1 | 2);
  box.engine.frame(0.02f);
  std::vector<std::string> want = {"a.setup",   "b.setup", "a.physics",  "heir.physics",
                                   "b.physics", "a.frame", "heir.frame", "b.frame",
                                   "a.late",    "b.late"};
  EXPECT_EQ(g_trace, want);
}

struct Maker : eng::Behaviour {
  ENG_COMPONENT(Maker)
  const eng::Template* tpl = nullptr;
  bool made = false;
  void frame() override {
    if (made) return;
    made = true;
    auto& copy = scene().spawn(*tpl, {1, 2});
    copy.get<Recorder>()->label = "copy";  // set before its setup may run
    g_trace.push_back("made");
  }
};
ENG_REGISTER(Maker);

TEST_F(FrameOrder, SetupRunsAfterCreatorSetFieldsAndBeforeFirstStep) {
  eng::Template tpl;
  tpl.name = "Thing";
  tpl.objects.push_back(std::make_unique<eng::Object>("Thing"));
  tpl.root().add<Recorder>();
  auto& maker = box.scene().create("maker").add<Maker>();
  maker.tpl = &tpl;
  box.engine.frame(0.02f);  // the copy is made in the frame step: its first calls come next frame
  box.engine.frame(0.02f);
  auto copy = std::vector<std::string>{};
  for (auto& t : g_trace)
    if (t.rfind("copy.", 0) == 0 || t.rfind("r.", 0) == 0 || t == "made") copy.push_back(t);
  EXPECT_EQ(copy, (std::vector<std::string>{"made", "copy.setup", "copy.physics", "copy.frame",
                                            "copy.late"}));
  EXPECT_EQ(box.scene().find("Thing(Clone)")->position(), (eng::Vec3{1, 2, 0}));
}

TEST_F(FrameOrder, SetupWaitsForAnInactiveObject) {
  auto& r = addRecorder(box.scene(), "a");
  r.object().setActive(false);
  box.frames(3);
  EXPECT_TRUE(g_trace.empty());
  r.object().setActive(true);
  box.frames(1);
  EXPECT_EQ(g_trace.front(), "a.setup");
  EXPECT_EQ(only(".setup").size(), 1u);
}

/// Removes `victim` in its frame step and checks that it is still there for the rest of it.
struct Remover : eng::Behaviour {
  ENG_COMPONENT(Remover)
  eng::ObjectRef victim;
  bool seenAfterRemove = false;
  void frame() override {
    if (!victim) return;
    scene().remove(*victim);
    seenAfterRemove = scene().find("victim") != nullptr && victim.get() != nullptr;
  }
};
ENG_REGISTER(Remover);

TEST_F(FrameOrder, RemovalTakesEffectAtTheEndOfTheStep) {
  auto& rem = box.scene().create("remover").add<Remover>();
  auto& victim = addRecorder(box.scene(), "victim");
  rem.victim = &victim.object();
  box.engine.frame(0.001f);  // no physics step: only the frame step sees the removal
  EXPECT_TRUE(rem.seenAfterRemove);
  // The victim, created later, still had its frame step in the step it was removed in.
  EXPECT_EQ(only(".frame"), (std::vector<std::string>{"victim.frame"}));
  EXPECT_EQ(only(".late"), std::vector<std::string>{});  // gone before the late step
  EXPECT_EQ(box.scene().find("victim"), nullptr);
  EXPECT_FALSE(rem.victim);
}

TEST_F(FrameOrder, RemovingAParentRemovesItsChildren) {
  auto& s = box.scene();
  auto& parent = s.create("parent");
  auto& kid = s.create("kid", &parent);
  eng::ObjectRef kidRef = &kid;
  s.remove(parent);
  s.flushRemovals();
  EXPECT_FALSE(kidRef);
  EXPECT_EQ(s.objects().size(), 0u);
}

TEST_F(FrameOrder, DelayedCallsRunInDueOrderAfterFrameSteps) {
  auto& a = addRecorder(box.scene(), "a");
  auto& b = addRecorder(box.scene(), "b");
  box.frames(1);
  g_trace.clear();
  a.callLater("Ping", 0.05f);
  b.callLater("Ping", 0.02f);
  a.callLater("Pong", 0.02f);  // same due time as b's Ping, asked later: runs after it
  box.frames(4);
  EXPECT_EQ(only("ng"), (std::vector<std::string>{"b.ping", "a.pong", "a.ping"}));
  // Due calls come after every frame step of their frame and before the late steps.
  auto at = std::find(g_trace.begin(), g_trace.end(), "b.ping");
  ASSERT_NE(at, g_trace.begin());
  EXPECT_EQ(*(at - 1), "b.frame");
  EXPECT_EQ(*(at + 2), "a.late");
}

/// Asks for a call with no delay from inside a delayed call.
struct Chain : eng::Behaviour {
  ENG_COMPONENT(Chain)
  int runs = 0;
  void Again() {
    ++runs;
    callLater("Again", 0.0f);
  }
};
ENG_REGISTER(Chain);
ENG_OPERATION(Chain, Again);

TEST_F(FrameOrder, DelayedCallNeverRunsInsideTheCallThatAsked) {
  auto& c = box.scene().create("chain").add<Chain>();
  box.frames(1);
  c.callLater("Again", 0.0f);
  EXPECT_EQ(c.runs, 0);  // not inside the asking call
  box.frames(1);
  EXPECT_EQ(c.runs, 1);  // the call it asked for waits for the next frame
  box.frames(1);
  EXPECT_EQ(c.runs, 2);
}

TEST_F(FrameOrder, DelayedCallsDropWithTheirObject) {
  auto& a = addRecorder(box.scene(), "a");
  box.frames(1);
  a.callLater("Ping", 0.0f);
  box.scene().remove(a.object());
  box.frames(2);
  EXPECT_TRUE(only(".ping").empty());
  EXPECT_EQ(box.scene().pendingCalls(), 0u);
}

TEST_F(FrameOrder, DelayedCallOfUnknownOperationIsRefused) {
  auto& a = addRecorder(box.scene(), "a");
  box.frames(1);
  EXPECT_THROW(a.callLater("NoSuchOperation", 0.1f), std::invalid_argument);
}

TEST_F(FrameOrder, InactiveObjectsGetNoCalls) {
  auto& parent = box.scene().create("parent");
  auto& r = addRecorder(box.scene(), "kid");
  r.object().setParent(&parent);
  box.frames(1);
  g_trace.clear();
  r.callLater("Ping", 0.0f);
  parent.setActive(false);  // the child is inactive through its parent
  box.frames(3);
  EXPECT_TRUE(g_trace.empty());
  EXPECT_EQ(box.scene().find("kid"), nullptr);
  // The call that fell due meanwhile is kept, not lost, and runs once the object is back.
  parent.setActive(true);
  box.frames(1);
  EXPECT_EQ(only(".ping"), std::vector<std::string>{"kid.ping"});
}

TEST_F(FrameOrder, PendingSceneLoadHappensAtTheStartOfTheNextFrame) {
  int built = 0;
  box.engine.setSceneLoader([&](const std::string& name, eng::Services& sv) {
    ++built;
    auto s = std::make_unique<eng::Scene>(name, &sv);
    addRecorder(*s, name);
    return s;
  });
  addRecorder(box.scene(), "old");
  box.frames(1);
  g_trace.clear();
  box.engine.loadScene("Next");
  EXPECT_EQ(box.scene().name(), "Test");  // not yet
  box.frames(1);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(box.scene().name(), "Next");
  EXPECT_TRUE(std::find(g_trace.begin(), g_trace.end(), "old.frame") == g_trace.end());
  EXPECT_EQ(only(".frame"), (std::vector<std::string>{"Next.frame"}));
}

/// A recorder of the user interface: it steps while the world is held.
struct PanelRecorder : Recorder {
  ENG_COMPONENT(PanelRecorder)
  bool stepsWhilePaused() const override { return true; }
};
ENG_REGISTER(PanelRecorder);

TEST_F(FrameOrder, AHeldWorldSkipsItsStepsAndItsTimeWhileThePanelsGoOn) {
  auto& world = addRecorder(box.scene(), "w");
  auto& panel = box.scene().create("p").add<PanelRecorder>();
  panel.label = "p";
  bool held = false;
  box.scene().holdWorldWhile([&] { return held; });
  box.engine.setInputHook([&](eng::Scene&) { g_trace.push_back("input"); });
  box.engine.frame(0.02f);
  box.scene().callLater(world, "Ping", 0.05f);  // due after 0.05 s of the world's time
  box.engine.frame(0.02f);
  g_trace.clear();
  held = true;
  for (int i = 0; i < 10; ++i) box.engine.frame(0.02f);
  EXPECT_EQ(only(".physics").size(), 0u);
  EXPECT_EQ(only(".frame"), std::vector<std::string>(10, "p.frame"));
  EXPECT_EQ(only(".late"), std::vector<std::string>(10, "p.late"));
  EXPECT_EQ(only(".ping").size(), 0u) << "the held frames do not bring the call nearer";
  EXPECT_EQ(only("input").size(), 10u) << "input still reaches the buttons";
  const eng::Clock& clock = box.scene().clock();
  EXPECT_NEAR(clock.time, 0.24, 1e-6);
  EXPECT_NEAR(clock.worldTime, 0.04, 1e-6);

  g_trace.clear();
  held = false;
  box.engine.frame(0.02f);
  EXPECT_EQ(only(".ping").size(), 0u) << "0.06 s of the world: the call was asked at 0.02";
  box.engine.frame(0.02f);
  EXPECT_EQ(only(".ping"), std::vector<std::string>{"w.ping"});
  EXPECT_EQ(only(".physics").size(), 4u) << "both recorders step again";
}

}  // namespace
