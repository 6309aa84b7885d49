// Objects, templates, lookups and handles.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "support/TestSupport.h"

namespace {

// Drives the scene layer through small cases: objects are created, tagged, renamed, switched off,
// reparented, spawned from templates and removed, and lookups are compared with the pointers kept
// from creation. Each scene case builds its own test::Sandbox, so nothing carries over between
// them. Removal waits for the end of a step, so a case must run box.frames(1) or flushRemovals()
// before it looks for the result. Marker carries the value that tells which component a lookup
// found, and makeTemplate builds the parent and child that the spawn cases copy. The last cases
// check random numbers, logging and global reset without a scene.
struct Marker : eng::Behaviour {
  ENG_COMPONENT(Marker)
  int value = 0;
  void fields(eng::FieldVisitor& v) override { v.field("value", value); }
};
ENG_REGISTER(Marker);

// Kinds of component to ask one object for, more of them than it keeps answers for.
template <int N>
struct Kind : eng::Component {
  // Each N makes a separate type, so a new number is a new question to the same object.
  ENG_COMPONENT(Kind)
};
// Derives from Marker so that a lookup for the base has a derived component to find.
struct SubMarker : Marker {
  ENG_COMPONENT(SubMarker)
};

// Builds a root tagged Monster at objects[0] and its Kid at objects[1]; cases reach the Kid's
// Marker by that index.
eng::Template makeTemplate(const std::string& name) {
  eng::Template t;
  t.name = name;
  t.objects.push_back(std::make_unique<eng::Object>(name));
  auto kid = std::make_unique<eng::Object>("Kid");
  kid->setParent(&t.root());
  // Set after the parent, so (0, 1) is an offset from the root.
  kid->setLocalPosition({0, 1});
  kid->add<Marker>().value = 7;
  // Only the owning pointer moves; the Kid keeps its address, so its link to the root still holds.
  t.objects.push_back(std::move(kid));
  t.root().setTag("Monster");
  return t;
}

TEST(Scene, FindsActiveObjectsByNameAndTagInCreationOrder) {
  test::Sandbox box;
  auto& s = box.scene();
  auto& a = s.create("a");
  auto& b = s.create("b");
  auto& c = s.create("c");
  c.setTag("Monster");
  a.setTag("Monster");  // retagged later, still listed in creation order
  b.setTag("Monster");
  EXPECT_EQ(s.find("b"), &b);
  EXPECT_EQ(s.findWithTag("Monster"), &a);
  EXPECT_EQ(s.findAllWithTag("Monster"), (std::vector<eng::Object*>{&a, &b, &c}));
  // Switched off, it keeps its tag but drops out of both kinds of lookup.
  a.setActive(false);
  EXPECT_EQ(s.find("a"), nullptr);
  EXPECT_EQ(s.findAllWithTag("Monster"), (std::vector<eng::Object*>{&b, &c}));
  b.setTag("Player");
  EXPECT_EQ(s.findAllWithTag("Monster"), std::vector<eng::Object*>{&c});
  EXPECT_EQ(s.findWithTag("Player"), &b);
}

TEST(Scene, FindsByNameTheFirstActiveInCreationOrderThroughRenamesAndRemovals) {
  test::Sandbox box;
  auto& s = box.scene();
  auto& first = s.create("door");
  auto& second = s.create("x");
  auto& third = s.create("door");
  second.setName("door");  // renamed later, still found in creation order
  EXPECT_EQ(s.find("door"), &first);
  first.setActive(false);
  EXPECT_EQ(s.find("door"), &second);
  second.setName("gate");
  EXPECT_EQ(s.find("door"), &third);
  EXPECT_EQ(s.find("gate"), &second);
  s.remove(third);
  // remove() only queues the object; the frame carries it out.
  box.frames(1);
  EXPECT_EQ(s.find("door"), nullptr) << "the inactive one is not found, the removed one gone";
  first.setActive(true);
  EXPECT_EQ(s.find("door"), &first);
  auto& fourth = s.create("door");
  EXPECT_EQ(s.findAllNamed("door"), (std::vector<eng::Object*>{&first, &fourth}));
  eng::Template tpl = makeTemplate("goblin");
  eng::Object& copy = s.spawn(tpl, {0, 0, 0});
  EXPECT_EQ(s.find("goblin(Clone)"), &copy);
  // The template's own objects are not in the scene, so the bare name finds nothing.
  EXPECT_EQ(s.find("goblin"), nullptr);
}

TEST(Scene, KeptNamesAndTagsAnswerAsTextLookupsThroughEveryChangeOfTheIndex) {
  test::Sandbox box;
  auto& s = box.scene();
  const eng::KeptName door{"door"}, gate{"gate"};
  const eng::KeptTag monster{"Monster"};
  // Each step changes the scene; then every kept lookup must answer what the text one does.
  auto same = [&](const char* what) {
    // Names the step in a failure message, as the same six checks run after each change.
    SCOPED_TRACE(what);
    EXPECT_EQ(s.find(door), s.find("door"));
    EXPECT_EQ(s.find(gate), s.find("gate"));
    EXPECT_EQ(s.everyNamed(door), s.everyNamed("door"));
    EXPECT_EQ(s.everyNamed(gate), s.everyNamed("gate"));
    EXPECT_EQ(s.findWithTag(monster), s.findWithTag("Monster"));
    EXPECT_EQ(s.everyWithTag(monster), s.everyWithTag("Monster"));
  };
  // Asks before either name exists, so a remembered miss has to give way once the first door is
  // made.
  same("nothing of either yet");
  auto& a = s.create("door");
  same("the first door");
  auto& b = s.create("x");
  b.setName("door");
  b.setTag("Monster");
  same("a rename and a new tag");
  a.setActive(false);
  same("the first door switched off");
  a.setName("gate");
  b.setName("gate");
  same("every door renamed: the name's list is gone");
  // The name comes back after its list was emptied, so a kept lookup must pick up the new list.
  s.create("door").setTag("Monster");
  same("a door again");
  s.remove(b);
  box.frames(1);
  same("one removed");
  s.remove(a);
  box.frames(1);
  same("the last gate removed");
  // Another scene, perhaps at the same address, is looked up afresh.
  box.engine.setScene(std::make_unique<eng::Scene>("other", &box.engine.services()));
  auto& other = box.scene();
  EXPECT_EQ(other.find(door), nullptr);
  eng::Object& d = other.create("door");
  EXPECT_EQ(other.find(door), &d);
  // The old scene still had one Monster, the door made last, so an answer kept from there would
  // not be empty.
  EXPECT_EQ(other.everyWithTag(monster).size(), 0u);
}

TEST(Scene, SpawnNamesTheCopyAndPlacesIt) {
  test::Sandbox box;
  auto& s = box.scene();
  eng::Template tpl = makeTemplate("goblin");
  auto& copy = s.spawn(tpl, {3, 4, 1}, 90);
  EXPECT_EQ(copy.name(), "goblin(Clone)");
  EXPECT_EQ(copy.tag(), "Monster");
  EXPECT_EQ(copy.position(), (eng::Vec3{3, 4, 1}));
  ASSERT_EQ(copy.children().size(), 1u);
  eng::Object* kid = copy.children()[0];
  EXPECT_EQ(kid->name(), "Kid");
  EXPECT_EQ(kid->get<Marker>()->value, 7);
  // The child's local offset (0, 1) turns with its parent: 90 degrees puts it at (-1, 0).
  EXPECT_NEAR(kid->position().x, 2.0f, 1e-5f);
  // Parent (3, 4) plus the turned offset (-1, 0) gives (2, 4); the rotation is in floats, hence
  // the tolerance.
  EXPECT_NEAR(kid->position().y, 4.0f, 1e-5f);
  // The template itself is untouched by the copy.
  kid->get<Marker>()->value = 9;
  EXPECT_EQ(tpl.objects[1]->get<Marker>()->value, 7);

  auto& holder = s.create("holder");
  holder.setPosition({10, 0});
  // The place given to spawn is in world space even under a parent: (11, 1) below a holder at (10,
  // 0) leaves a local position of (1, 1).
  auto& under = s.spawn(tpl, {11, 1}, 0, &holder);
  EXPECT_EQ(under.parent(), &holder);
  EXPECT_EQ(under.position(), (eng::Vec3{11, 1, 0}));
  EXPECT_EQ(under.local().localPosition, (eng::Vec3{1, 1, 0}));
}

TEST(Scene, HandleForgetsARemovedObjectEvenWhenItsSlotIsReused) {
  test::Sandbox box;
  auto& s = box.scene();
  eng::ObjectRef ref = &s.create("first");
  s.remove(*ref);
  EXPECT_TRUE(ref) << "removal waits for the end of the step";
  // Carries out the queued removal without running a frame.
  s.flushRemovals();
  EXPECT_FALSE(ref);
  auto& second = s.create("second");  // takes the freed slot
  // A handle that knew only the slot would now lead to the second object.
  EXPECT_FALSE(ref);
  EXPECT_EQ(eng::ObjectRef(&second).get(), &second);
}

TEST(Scene, ComponentLookupsGoDepthFirstAndSkipInactiveObjects) {
  test::Sandbox box;
  auto& s = box.scene();
  auto& root = s.create("root");
  auto& a = s.create("a", &root);
  auto& a1 = s.create("a1", &a);
  auto& b = s.create("b", &root);
  for (auto* o : {&root, &a, &a1, &b}) o->add<Marker>().value = static_cast<int>(o->name().size());
  // Name lengths gave 4, 1, 2, 1; the 2 becomes 11. Going breadth first would read 4, 1, 1, 11, so
  // the expected list also proves the order.
  a1.get<Marker>()->value = 11;
  std::vector<int> seen;
  for (auto* m : root.getAllBeneath<Marker>()) seen.push_back(m->value);
  EXPECT_EQ(seen, (std::vector<int>{4, 1, 11, 1}));  // root, a, a1, b
  // a1 is still on by its own flag, but an inactive parent takes it out as well.
  a.setActive(false);
  EXPECT_EQ(root.getAllBeneath<Marker>().size(), 2u);  // a and a1 left out
  EXPECT_EQ(root.getAllBeneath<Marker>(true).size(), 4u);
  // Asked directly, an inactive object still gives its own component.
  EXPECT_EQ(a.getBeneath<Marker>(), a.get<Marker>());
  EXPECT_EQ(root.child("b"), &b);
}

TEST(Scene, ComponentLookupsAnswerRightAsComponentsComeAndManyKindsAreAskedFor) {
  test::Sandbox box;
  auto& s = box.scene();
  auto& o = s.create("o");
  // Asked for before it has one, then given one: the new component is found.
  EXPECT_EQ(o.get<Marker>(), nullptr);
  EXPECT_EQ(o.get<Kind<1>>(), nullptr);
  // The lookup just above came back null, so adding the component must overturn that answer.
  auto& k1 = o.add<Kind<1>>();
  EXPECT_EQ(o.get<Kind<1>>(), &k1);
  EXPECT_EQ(o.get<Marker>(), nullptr);
  // A derived component answers for its base; the first in order wins.
  auto& sub = o.add<SubMarker>();
  auto& plain = o.add<Marker>();
  EXPECT_EQ(o.get<Marker>(), &sub);
  EXPECT_EQ(o.get<SubMarker>(), &sub);
  // Asking round more kinds than are kept, twice over, gives the same answers each time.
  auto& k3 = o.add<Kind<3>>();
  // The second round asks again for kinds whose answers the first may have pushed out, misses as
  // well as hits.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(o.get<Kind<1>>(), &k1);
    EXPECT_EQ(o.get<Kind<2>>(), nullptr);
    EXPECT_EQ(o.get<Kind<3>>(), &k3);
    EXPECT_EQ(o.get<Kind<4>>(), nullptr);
    EXPECT_EQ(o.get<Kind<5>>(), nullptr);
    EXPECT_EQ(o.get<Kind<6>>(), nullptr);
    EXPECT_EQ(o.get<Kind<7>>(), nullptr);
    EXPECT_EQ(o.get<Kind<8>>(), nullptr);
    EXPECT_EQ(o.get<Kind<9>>(), nullptr);
    EXPECT_EQ(o.getAll<Kind<1>>(), (std::vector<Kind<1>*>{&k1}));
    // A const-qualified type must lead to the same component as the plain one.
    EXPECT_EQ(o.get<const Marker>(), &sub);
    EXPECT_EQ(o.getAll<Marker>(), (std::vector<Marker*>{&sub, &plain}));
  }
  // A copy made from a template answers with its own components, not the template's.
  eng::Template t = makeTemplate("Goblin");
  const Marker* original = t.objects[1]->get<Marker>();
  auto& copy = s.spawn(t, {0, 0, 0});
  const Marker* copied = copy.child("Kid")->get<Marker>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, original);
  EXPECT_EQ(copied->value, 7);
}

// Active means the object and every parent active, whatever was switched or moved in which
// order: random switches and moves on a small forest, each checked against that definition.
TEST(Scene, AnObjectIsActiveExactlyWhenItAndAllItsParentsAreThroughSwitchesAndMoves) {
  test::Sandbox box;
  auto& s = box.scene();
  std::vector<eng::Object*> all;
  for (int i = 0; i < 8; ++i) all.push_back(&s.create("o" + std::to_string(i)));
  eng::Template t = makeTemplate("Goblin");
  // The copy then starts inactive, with a Kid whose own flag is on: a mixed state from the first
  // step.
  t.objects[0]->setActive(false);
  all.push_back(&s.spawn(t, {0, 0, 0}));
  all.push_back(all.back()->child("Kid"));
  // A fixed seed, with plain remainders instead of library distributions, gives the same moves on
  // every run and platform.
  std::mt19937 dice(7);
  // Works the answer out afresh by climbing the parents, as the yardstick for active().
  const auto walked = [](const eng::Object* o) {
    for (; o; o = o->parent())
      if (!o->activeSelf()) return false;
    return true;
  };
  for (int step = 0; step < 400; ++step) {
    eng::Object* o = all[dice() % all.size()];
    if (dice() % 2) {
      o->setActive(!o->activeSelf());
    } else {
      // Three times in four a random object becomes the parent, otherwise the object is detached.
      eng::Object* p = dice() % 4 ? all[dice() % all.size()] : nullptr;
      bool loop = false;
      // Starts at p itself, so choosing o as its own parent counts too. A loop of parents would
      // keep walked() climbing for ever.
      for (eng::Object* q = p; q; q = q->parent()) loop = loop || q == o;
      if (!loop) o->setParent(p);
    }
    // Checks all ten objects, not just the one changed, since a switch or move also reaches those
    // beneath it.
    for (const eng::Object* x : all) ASSERT_EQ(x->active(), walked(x)) << "step " << step;
  }
}

TEST(Scene, RandomIsSeededAndKeepsItsBounds) {
  // Both draw in step: each call on r1 is matched by the same call on r2, or the sequences would
  // part.
  eng::Random r1(42), r2(42);
  bool sawLow = false, sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    int n = r1.range(0, 3);
    EXPECT_EQ(n, r2.range(0, 3));
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3);  // upper end excluded
    sawLow |= n == 0;
    // The highest whole number range(0, 3) can give is 2.
    sawTop |= n == 2;
    float f = r1.range(-1.5f, 2.5f);
    EXPECT_EQ(f, r2.range(-1.5f, 2.5f));
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
  }
  EXPECT_TRUE(sawLow && sawTop);
  EXPECT_EQ(r1.range(3.0f, 3.0f), 3.0f);
  // With the upper end excluded this range holds no number, yet the bound itself comes back.
  EXPECT_EQ(r1.range(5, 5), 5);
}

TEST(Scene, LogCaptureCollectsDebugLines) {
  eng::LogCapture outer;
  {
    // Takes the lines while it lives; at the end of the block they go to the outer capture again.
    eng::LogCapture inner;
    eng::Log::debug("[GameLevel 1]Phase 1: Defense Phase");
    EXPECT_TRUE(inner.contains("[GameLevel 1]Phase 1: Defense Phase"));
  }
  EXPECT_TRUE(outer.lines().empty());
  eng::Log::debug("after");
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"after"});
}

TEST(Scene, DebugLinesGoToTheChosenStream) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  eng::Log::toStream(file);
  eng::Log::debug("to the file");
  // Lets go of the stream before it is closed, so no later line is written to a dead file.
  eng::Log::toStream(nullptr);
  // A stream open for update must be repositioned between writing and reading.
  std::rewind(file);
  char buf[64] = {};
  ASSERT_NE(std::fgets(buf, sizeof buf, file), nullptr);
  std::fclose(file);
  // The line end is added by the log, not by the caller.
  EXPECT_STREQ(buf, "to the file\n");
}

int g_counter = 3;
// The initializer registers the callback before the tests run; the constant exists only to trigger
// that, so its value is never read.
[[maybe_unused]] const bool kCounterReset = eng::GlobalState::onReset([] { g_counter = 3; });

TEST(Scene, GlobalStateResetRestoresStartValues) {
  // Any value but 3 will do, so that the reset has something to undo.
  g_counter = 99;
  eng::GlobalState::resetAll();
  EXPECT_EQ(g_counter, 3);
}

}  // namespace
