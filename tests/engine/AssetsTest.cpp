// Templates and scenes from data: fields of every kind, hierarchy, references, and the errors
// bad data gives (naming file, JSON path and what was expected), with no partial scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Registry.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Loads templates, scenes, graphs and sheets from a folder of good test data, with in-memory files
// laid over it through provide(), and checks both what is built and what is refused. The small
// components registered here are named by class in the JSON, so data, components and expectations
// have to change together. The first tests load a template, spawn it and build a scene; the later
// ones feed in broken files and links and compare the DataError's file, JSON path and message.
// AssetProbe::attached is shared by the tests in one process, so a test that counts attachments
// sets it to 0 first.
const fs::path kGood = fs::path(SPELLWARD_TEST_DATA) / "assets-good";

// A component with a field of every kind the loader reads.
struct AssetProbe : eng::Behaviour {
  ENG_COMPONENT(AssetProbe)
  static inline const std::vector<std::string> kModes{"calm", "angry"};
  // Counts onAttach calls across the whole process. Loading a template must not raise it: the
  // Arena test expects 3, one each for Hero and the two goblins, although the Goblin template
  // holds a probe of its own.
  static inline int attached = 0;

  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  eng::Vec2 offset;
  eng::Vec3 spot;
  eng::Color tint;
  eng::TemplateRef spawn;
  eng::ObjectRef target;
  // Holds the position of a word in kModes, not the word itself, so "calm" is 0 and "angry" is 1.
  int mode = 0;
  std::vector<int> steps;
  std::vector<float> weights;
  std::vector<std::string> words;
  std::vector<eng::TemplateRef> drops;
  std::vector<eng::ObjectRef> friends;

  // The names given here are the keys the JSON may use, and the loader lists them in this order in
  // its message. The unknown-field case expects "AssetProbe (flag, count, speed", so these three
  // must stay first and in this order.
  void fields(eng::FieldVisitor& v) override {
    v.field("flag", flag);
    v.field("count", count);
    v.field("speed", speed);
    v.field("label", label);
    v.field("offset", offset);
    v.field("spot", spot);
    v.field("tint", tint);
    v.field("spawn", spawn);
    v.field("target", target);
    // Choice ties the int to its list of words, which is how the loader can name "calm" and
    // "angry" when the data holds another word.
    v.field("mode", eng::Choice{mode, kModes});
    v.field("steps", steps);
    v.field("weights", weights);
    v.field("words", words);
    v.field("drops", drops);
    v.field("friends", friends);
  }
  void onAttach() override { ++attached; }
};
ENG_REGISTER(AssetProbe);

// Waits on an animation state of its object's graph.
struct AnimWaiter : eng::Component {
  ENG_COMPONENT(AnimWaiter)
  std::string state;
  void fields(eng::FieldVisitor& v) override { v.field("state", state); }
  // Tells the loader which state the graph on the same object must have. Two bad cases rest on
  // this: a state "jump" that graph Goblin lacks, and a waiter on an object with no Animator at
  // all.
  void usedAnimStates(std::vector<std::string>& out) const override { out.push_back(state); }
};
ENG_REGISTER(AnimWaiter);

// Names a sprite and reports a missing one against its field.
struct SpriteUser : eng::Component {
  ENG_COMPONENT(SpriteUser)
  std::string image;
  // Points at a frame owned by the Assets, so it is of use only while that loader lives. The
  // template test compares it by address with a fresh sprite() lookup.
  const eng::SpriteFrame* frame = nullptr;
  void fields(eng::FieldVisitor& v) override { v.field("image", image); }
  // A failed lookup knows nothing of the component that asked for it. Throwing AssetFieldError
  // with the field's name lets the loader add that name to the component's path, so the
  // missing-frame case ends at /components/0/image.
  void loadAssets(eng::Assets& a) override {
    try {
      frame = &a.sprite(image);
    } catch (const eng::DataError& e) {
      throw eng::AssetFieldError("image", e.expected());
    }
  }
};
ENG_REGISTER(SpriteUser);

// Names a sound and lets the loader's own error through.
struct SoundUser : eng::Component {
  ENG_COMPONENT(SoundUser)
  std::string clip;
  void fields(eng::FieldVisitor& v) override { v.field("clip", clip); }
  // The sound itself is not kept, since only a failed lookup matters here. With no field named in
  // the error, the loader can point no closer than the component, and the missing-sound case
  // expects /components/0.
  void loadAssets(eng::Assets& a) override { a.sound(clip); }
};
ENG_REGISTER(SoundUser);

// The expected values mirror the Goblin template in the test data, so a change to that file has to
// be matched here. Pointers are compared by address on purpose: a sprite, graph or template
// reached through a reference must be the very one a direct lookup returns.
TEST(Assets, TemplateReadsEveryFieldKindAndItsHierarchy) {
  eng::Assets assets(kGood);
  const eng::Template& t = assets.templ("Goblin");
  EXPECT_EQ(&assets.templ("Goblin"), &t);  // loaded once

  const eng::Object& root = t.root();
  EXPECT_EQ(root.name(), "Goblin");
  EXPECT_EQ(root.tag(), "Monster");
  EXPECT_EQ(root.layer(), 6);
  EXPECT_EQ(root.local().localPosition, (eng::Vec3{1, 2, 0}));
  EXPECT_EQ(root.local().localRotation, 90.0f);
  EXPECT_EQ(root.local().localScale, (eng::Vec3{2, 2, 1}));

  auto* p = root.get<AssetProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->speed, 1.5f);
  EXPECT_EQ(p->label, "grr");
  EXPECT_EQ(p->offset, (eng::Vec2{0.5f, -1}));
  EXPECT_EQ(p->spot, (eng::Vec3{1, 2, 3}));
  EXPECT_EQ(p->tint, (eng::Color{1, 0, 0.5f, 1}));
  EXPECT_EQ(p->spawn.name, "Bolt");
  // The name alone would not show that the reference was followed. tpl must already lead to the
  // loaded Bolt, because a spawn made from this field uses it.
  EXPECT_EQ(p->spawn.tpl, &assets.templ("Bolt"));
  // Inside a template an object reference is still a name waiting to be resolved. It turns into a
  // pointer only in a spawned copy or a built scene, which the next two tests check.
  EXPECT_EQ(p->target.pendingName(), "Eye");
  EXPECT_EQ(p->mode, 1);
  EXPECT_EQ(p->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->weights, (std::vector<float>{0.25f, 1}));
  EXPECT_EQ(p->words, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(p->drops.size(), 2u);
  EXPECT_EQ(p->drops[1].tpl, &assets.templ("Bolt"));
  ASSERT_EQ(p->friends.size(), 2u);
  EXPECT_EQ(p->friends[1].pendingName(), "Claw");
  ASSERT_NE(root.get<eng::Animator>(), nullptr);
  EXPECT_EQ(root.get<eng::Animator>()->graph(), &assets.animGraph("Goblin"));
  EXPECT_EQ(root.get<AnimWaiter>()->state, "attack");

  // The template's list is flat and holds the whole tree, while children() gives direct children
  // only: four objects in all, but two under the root, as Claw hangs under Hand.
  ASSERT_EQ(t.objects.size(), 4u);  // root, Eye, Hand, Claw
  ASSERT_EQ(root.children().size(), 2u);
  const eng::Object* eye = root.child("Eye");
  const eng::Object* hand = root.child("Hand");
  // Both pointers are followed below, so the test has to stop here if either child is missing.
  ASSERT_TRUE(eye && hand);
  EXPECT_EQ(eye->local().localPosition, (eng::Vec3{0, 0.5f, 0}));
  EXPECT_EQ(eye->get<SpriteUser>()->frame, &assets.sprite("goblin/eye"));
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_EQ(hand->tag(), "Limb");
  EXPECT_EQ(hand->layer(), 9);
  ASSERT_NE(hand->child("Claw"), nullptr);
  EXPECT_EQ(hand->child("Claw")->parent(), hand);
  EXPECT_EQ(hand->child("Claw")->local().localPosition, (eng::Vec3{0.25f, 0, -1}));
}

// A spawned copy must be complete in itself: its references lead to its own children, not to the
// template's objects, and its field values come over unchanged.
TEST(Assets, SpawnedTemplateKeepsNamesFieldsAndResolvesItsOwnReferences) {
  eng::Assets assets(kGood);
  test::Sandbox box;
  // The position passed in replaces the template's own (1, 2, 0) instead of adding to it, which is
  // why the eye is expected at x = 10 and not 11.
  eng::Object& copy = box.scene().spawn(assets.templ("Goblin"), {10, 0, 0});
  EXPECT_EQ(copy.name(), "Goblin(Clone)");
  ASSERT_EQ(copy.children().size(), 2u);
  eng::Object* eye = copy.child("Eye");
  ASSERT_NE(eye, nullptr);
  // The copy takes the spawn's rotation but keeps the template's scale 2.
  EXPECT_NEAR(eye->position().x, 10.0f, 1e-5f);
  // Eye sits at local y 0.5, and the root's scale of 2 makes that 1.0. Had the copy kept the
  // template's turn of 90 degrees, this offset would lie along x and both checks would fail.
  EXPECT_NEAR(eye->position().y, 1.0f, 1e-5f);
  auto* p = copy.get<AssetProbe>();
  // What was the pending name "Eye" in the template is now a pointer to this copy's child.
  EXPECT_EQ(p->target.get(), eye);
  EXPECT_EQ(p->friends[1].get(), copy.child("Hand")->child("Claw"));
  EXPECT_EQ(p->count, 3);
  // Spawns through the reference held in a field, the way a component would do it, in place of a
  // template looked up by name.
  eng::Object& bolt = box.scene().spawn(p->spawn, {0, 0, 0});
  EXPECT_EQ(bolt.name(), "Bolt(Clone)");
  EXPECT_EQ(bolt.get<AssetProbe>()->speed, 9.0f);
}

TEST(Assets, SceneBuildsPlacementsWithOverridesAndResolvesSceneReferences) {
  eng::Assets assets(kGood);
  // The scene refers to this very object, as the address check below shows, so it is declared
  // before the scene and outlives it.
  eng::Services services;
  // Other tests in the same process may already have raised the counter.
  AssetProbe::attached = 0;
  auto scene = assets.loadScene("Arena", services);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->name(), "Arena");
  EXPECT_EQ(&scene->services(), &services);
  // Hero, and two goblins of four objects each; every probe attached once.
  EXPECT_EQ(scene->objects().size(), 9u);
  EXPECT_EQ(AssetProbe::attached, 3);

  eng::Object* a = scene->find("Goblin A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag(), "Boss");
  EXPECT_EQ(a->position(), (eng::Vec3{5, 0, 0}));
  // The template's root is turned by 90 degrees, so the placement's rotation stands in for the
  // template's and is not added to it.
  EXPECT_EQ(a->local().localRotation, 0.0f);
  EXPECT_EQ(a->get<AssetProbe>()->speed, 7.0f);
  // Back to "calm", where the template has "angry" (1). An override whose stored value is 0 must
  // still take effect.
  EXPECT_EQ(a->get<AssetProbe>()->mode, 0);
  EXPECT_EQ(a->get<AssetProbe>()->count, 3);  // not overridden: the template's
  // Overrides belong to the placed copy. If they were written into the shared template, its speed
  // would now be 7 and every later spawn would inherit it.
  EXPECT_EQ(assets.templ("Goblin").root().get<AssetProbe>()->speed, 1.5f);
  // Hero's reference crosses from one placement to another, so it can be resolved only once the
  // scene's objects exist. The goblin's own reference, checked next, still finds its own Eye
  // although the second goblin has one too.
  EXPECT_EQ(scene->find("Hero")->get<AssetProbe>()->target.get(), a);
  EXPECT_EQ(a->get<AssetProbe>()->target.get(), a->child("Eye"));

  // The unnamed placement keeps the template's name, inactive and on layer 0.
  auto& all = scene->objects();
  // The search asks for a root object, so a child that happened to bear the same name would not be
  // taken for the placement.
  auto second = std::find_if(all.begin(), all.end(), [&](eng::Object* o) {
    return o->name() == "Goblin" && o->parent() == nullptr;
  });
  ASSERT_NE(second, all.end());
  EXPECT_FALSE((*second)->activeSelf());
  // The template's root is on layer 6, so a 0 here cannot have been inherited.
  EXPECT_EQ((*second)->layer(), 0);
}

// One broken input and the error it must give. The names in files are relative to the assets
// folder. file and path must match the DataError exactly, while expected need only occur somewhere
// in its text, so a case can quote just the telling part of a long message.
struct BadCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // served instead of the disk
  std::string load;                                        // "templates/X", "scenes/X", "anim/X"
  std::string file, path, expected;                        // of the DataError
};

// Splits at the first slash and picks the loader by what stands before it: "anim/G" calls
// animGraph("G"). A prefix that is none of the three named goes to spriteSheet, which is how the
// "sprites/s" cases get there. The results are dropped, because a case is about the error thrown
// on the way.
void loadFrom(eng::Assets& assets, const std::string& what, eng::Services& services) {
  auto slash = what.find('/');
  std::string kind = what.substr(0, slash), name = what.substr(slash + 1);
  if (kind == "templates")
    assets.templ(name);
  else if (kind == "scenes")
    assets.loadScene(name, services);
  else if (kind == "anim")
    assets.animGraph(name);
  else
    assets.spriteSheet(name);
}

// Wraps fields in a template with a single AssetProbe on its root, so error paths start with
// /components/0. The text is pasted in after a comma and must therefore be one or more complete
// JSON members: probe("T", R"("count": 1.5)") gives {"name": "T", "components": [{"class":
// "AssetProbe", "count": 1.5}]}.
std::string probe(const std::string& name, const std::string& fields) {
  return R"({"name": ")" + name + R"(", "components": [{"class": "AssetProbe", )" + fields + "}]}";
}

// An error belongs to the file in which the faulty text stands, not to the file first asked for.
// Loading T, which refers to U, must blame templates/U.json when U's flag is wrong. If the target
// does not exist, the reference itself is at fault, and the path stays at T's spawn field.
TEST(Assets, BadDataNamesFilePathAndExpectation) {
  const std::vector<BadCase> cases = {
      {"malformed JSON",
       {{"templates/Broken.json", "{\"name\": \"Broken\",\n  \"tag\": }"}},
       "templates/Broken",
       "templates/Broken.json",
       "",
       "line 2, column 10"},
      {"unknown class",
       {{"templates/T.json", R"({"name": "T", "components": [{"class": "Nope"}]})"}},
       "templates/T",
       "templates/T.json",
       "/components/0/class",
       "a registered component class, got \"Nope\""},
      {"unknown field",
       {{"templates/T.json", probe("T", R"("count": 1, "sped": 2)")}},
       "templates/T",
       "templates/T.json",
       "/components/0/sped",
       "a field of AssetProbe (flag, count, speed"},
      {"integer field given a fraction",
       {{"templates/T.json", probe("T", R"("count": 1.5)")}},
       "templates/T",
       "templates/T.json",
       "/components/0/count",
       "an integer"},
      {"word not among the choices",
       {{"templates/T.json", probe("T", R"("mode": "sleepy")")}},
       "templates/T",
       "templates/T.json",
       "/components/0/mode",
       "one of \"calm\", \"angry\", got \"sleepy\""},
      {"vector of the wrong length",
       {{"templates/T.json", probe("T", R"("offset": [1])")}},
       "templates/T",
       "templates/T.json",
       "/components/0/offset",
       "[x, y]"},
      {"colour component out of range",
       {{"templates/T.json", probe("T", R"("tint": [1, 2, 0])")}},
       "templates/T",
       "templates/T.json",
       "/components/0/tint/1",
       "in 0..1"},
      {"list element of the wrong type",
       {{"templates/T.json", probe("T", R"("words": ["a", 3])")}},
       "templates/T",
       "templates/T.json",
       "/components/0/words/1",
       "a string"},
      {"key written twice",
       {{"templates/T.json", probe("T", R"("count": 1, "count": 2)")}},
       "templates/T",
       "templates/T.json",
       "/components/0/count",
       "'count' repeats"},
      {"missing template",
       {{"templates/T.json", probe("T", R"("spawn": "@Nowhere")")}},
       "templates/T",
       "templates/T.json",
       "/components/0/spawn",
       "templates/Nowhere.json"},
      {"error inside a referenced template is reported there",
       {{"templates/T.json", probe("T", R"("spawn": "@U")")},
        {"templates/U.json", probe("U", R"("flag": 1)")}},
       "templates/T",
       "templates/U.json",
       "/components/0/flag",
       "true or false"},
      {"template cycle",
       {{"templates/Loop1.json", probe("Loop1", R"("spawn": "@Loop2")")},
        {"templates/Loop2.json", probe("Loop2", R"("drops": ["@Bolt", "@Loop1"])")}},
       "templates/Loop1",
       "templates/Loop2.json",
       "/components/0/drops/1",
       "Loop1 -> Loop2 -> Loop1"},
      {"reference that climbs out of the templates",
       {{"templates/T.json", probe("T", R"("spawn": "@../scenes/Arena")")}},
       "templates/T",
       "templates/T.json",
       "/components/0/spawn",
       "a plain template name"},
      {"missing sprite frame",
       {{"templates/T.json",
         R"({"name": "T", "components": [{"class": "SpriteUser", "image": "goblin/nose"}]})"}},
       "templates/T",
       "templates/T.json",
       "/components/0/image",
       "a frame \"nose\" in sprite sheet \"goblin\" (frames: idle, attack, eye)"},
      {"missing sound",
       {{"templates/T.json",
         R"({"name": "T", "components": [{"class": "SoundUser", "clip": "boom"}]})"}},
       "templates/T",
       "templates/T.json",
       "/components/0",
       "an existing sound file sounds/boom.wav"},
      {"missing animation state",
       {{"templates/T.json",
         R"({"name": "T", "components": [{"class": "Animator", "graph": "Goblin"},
                                {"class": "AnimWaiter", "state": "jump"}]})"}},
       "templates/T",
       "templates/T.json",
       "/components/1",
       "animation state 'jump' (which AnimWaiter waits on) in graph 'Goblin' (states: idle, "
       "attack)"},
      {"animation state waited on without an animator",
       {{"templates/T.json",
         R"({"name": "T", "components": [{"class": "AnimWaiter", "state": "idle"}]})"}},
       "templates/T",
       "templates/T.json",
       "/components/0",
       "an Animator with a graph on the same object"},
      {"graph frame in a missing sheet",
       {{"anim/G.json", R"({"name": "G", "states": [{"name": "s", "frames": ["nosheet/a"]}]})"}},
       "anim/G",
       "anim/G.json",
       "/states/0/frames/0",
       "an existing sprite sheet file sprites/nosheet.json"},
      {"graph transition to a missing state",
       {{"anim/G.json", R"({"name": "G", "states": [{"name": "s"}], "transitions": [
                           {"from": "s", "to": "gone"}]})"}},
       "anim/G",
       "anim/G.json",
       "/transitions/0/to",
       "a state of the graph (s), got \"gone\""},
      {"graph entry that is not a state",
       {{"anim/G.json", R"({"name": "G", "entry": "x", "states": [{"name": "s"}]})"}},
       "anim/G",
       "anim/G.json",
       "/entry",
       "a state of the graph"},
      {"sheet picture at an absolute path",
       {{"sprites/s.json", R"({"name": "s", "image": "/etc/passwd", "frames": []})"}},
       "sprites/s",
       "sprites/s.json",
       "/image",
       "not the absolute path \"/etc/passwd\""},
      {"sheet picture climbing out with ..",
       {{"sprites/s.json", R"({"name": "s", "image": "sprites/../../x.png", "frames": []})"}},
       "sprites/s",
       "sprites/s.json",
       "/image",
       "without \"..\""},
      {"unknown layer name",
       {{"templates/T.json", R"({"name": "T", "layer": "Lava"})"}},
       "templates/T",
       "templates/T.json",
       "/layer",
       "a layer name from layers.json (Default, Player, Monster"},
      {"child without a name",
       {{"templates/T.json", R"({"name": "T", "children": [{"tag": "x"}]})"}},
       "templates/T",
       "templates/T.json",
       "/children/0/name",
       "the required key 'name'"},
      {"template whose name is not its file's",
       {{"templates/T.json", R"({"name": "Tee"})"}},
       "templates/T",
       "templates/T.json",
       "/name",
       "the file's own name \"T\", got \"Tee\""},
      {"scene reference to no object",
       {{"scenes/S.json", R"({"name": "S", "objects": [{"name": "a",
                            "components": [{"class": "AssetProbe", "target": "#Nobody"}]}]})"}},
       "scenes/S",
       "scenes/S.json",
       "/objects/0/components/0/target",
       "an object named \"Nobody\" in the scene"},
      {"scene override of a class the template lacks",
       {{"scenes/S.json",
         R"({"name": "S", "objects": [{"template": "Bolt", "fields": {"Sprite": {}}}]})"}},
       "scenes/S",
       "scenes/S.json",
       "/objects/0/fields/Sprite",
       "a component class on the template's root (AssetProbe), not 'Sprite'"},
      {"scene override of an unknown field",
       {{"scenes/S.json", R"({"name": "S", "objects": [{"template": "Bolt",
                            "fields": {"AssetProbe": {"speeed": 1}}}]})"}},
       "scenes/S",
       "scenes/S.json",
       "/objects/0/fields/AssetProbe/speeed",
       "a field of AssetProbe"},
      {"scene placing a missing template",
       {{"scenes/S.json", R"({"name": "S", "objects": [{"template": "Ghost"}]})"}},
       "scenes/S",
       "scenes/S.json",
       "/objects/0/template",
       "an existing template file templates/Ghost.json"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new loader. Many cases reuse the name templates/T.json, and since a
    // template is loaded once and then kept, a shared loader would go on serving the first one.
    eng::Assets assets(kGood);
    // The texts have to be in place before the load. Whatever a case does not provide, such as
    // Bolt, graph Goblin or layers.json, still comes from the good folder.
    for (const auto& [file, text] : c.files) assets.provide(file, text);
    eng::Services services;
    try {
      loadFrom(assets, c.load, services);
      // Reached only when nothing was thrown. ADD_FAILURE records that and carries on, where FAIL
      // would return and skip the remaining cases.
      ADD_FAILURE() << "loaded without an error";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), c.file) << e.what();
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
      EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
    }
  }
}

// The faulty object comes last on purpose. Two sound ones before it would already be attached if
// the loader built objects while it was still reading the file.
TEST(Assets, FailingSceneBuildsNothing) {
  eng::Assets assets(kGood);
  // Two good objects, a template copy, then a bad last object.
  assets.provide("scenes/Half.json", R"({"name": "Half", "objects": [
      {"name": "a", "components": [{"class": "AssetProbe"}]},
      {"template": "Goblin"},
      {"name": "b", "components": [{"class": "AssetProbe", "count": "many"}]}]})");
  eng::Services services;
  AssetProbe::attached = 0;
  EXPECT_THROW(assets.loadScene("Half", services), eng::DataError);
  // Neither the probe on "a" nor the one in the Goblin copy may have been attached before the
  // error in "b" was found.
  EXPECT_EQ(AssetProbe::attached, 0);
  // The same loader still builds a good scene afterwards.
  auto scene = assets.loadScene("Arena", services);
  // Counting goes on from the 0 checked above, so 3 means that nothing left over from the failed
  // load was attached late.
  EXPECT_EQ(AssetProbe::attached, 3);
}

TEST(Assets, FilesReachedThroughLinksMustStayInsideTheFolder) {
  // The process id keeps runs that go on at the same time out of each other's folder.
  fs::path base =
      fs::temp_directory_path() / ("spellward-assets-links-" + std::to_string(::getpid()));
  // A folder left by an earlier process with the same id would make create_symlink throw, because
  // it does not replace an existing entry.
  fs::remove_all(base);
  fs::create_directories(base / "assets/templates");
  fs::create_directories(base / "outside");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the loader reads it.
  std::ofstream(base / "outside/Evil.json") << R"({"name": "Evil"})";
  fs::create_directories(base / "assets/shared");
  std::ofstream(base / "assets/shared/Alias.json") << R"({"name": "Alias"})";
  fs::create_symlink(base / "outside/Evil.json", base / "assets/templates/Evil.json");
  // Here the folder is the link and the file in it is an ordinary one, so a check of the last path
  // part alone would miss it.
  fs::create_directory_symlink(base / "outside", base / "assets/sprites");
  // A relative link is followed from the folder it lies in, assets/templates, so this one ends at
  // assets/shared/Alias.json, inside the root.
  fs::create_symlink("../shared/Alias.json", base / "assets/templates/Alias.json");
  std::ofstream(base / "assets/templates/User.json")
      << R"({"name": "User", "components": [{"class": "AssetProbe", "spawn": "@Evil"}]})";

  eng::Assets assets(base / "assets");
  try {
    assets.templ("User");
    ADD_FAILURE() << "followed a link out of the assets folder";
  } catch (const eng::DataError& e) {
    // The blame falls on the reference in User.json and not on Evil.json, which lies outside and
    // counts as not there for the loader.
    EXPECT_EQ(e.file(), "templates/User.json");
    EXPECT_EQ(e.jsonPath(), "/components/0/spawn");
    EXPECT_NE(e.expected().find("stays inside its assets folder"), std::string::npos) << e.what();
  }
  EXPECT_THROW(assets.resolve("sprites/Evil.json", "x.json", "/image"), eng::DataError);
  // A link that stays inside is an ordinary file.
  EXPECT_EQ(assets.templ("Alias").root().name(), "Alias");
  fs::remove_all(base);
}

}  // namespace
