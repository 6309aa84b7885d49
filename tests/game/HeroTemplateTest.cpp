// The hero's template is checked as it loads: an object without the body, contact volume,
// picture or animation his steps use, or a graph without a parameter they set, is refused
// with the file and the place in it, before any frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/DataError.h"
#include "support/GameSandbox.h"

namespace {

// Puts hero templates together from JSON fragments, one component each, and loads them in a fresh
// sandbox to see which are taken and which refused. A row of the table lists the components that
// come before the hero's own, so its length is also the index the error must point to. The faulty
// animator graphs are provided as files of their own, because an Animator names its graph. No
// frame is run: loading alone has to throw.
constexpr const char* kBody = R"({"class": "Body", "type": "dynamic", "gravityScale": 5})";
constexpr const char* kCapsule = R"({"class": "Collider", "shape": "capsule", "size": [0.5, 1]})";
constexpr const char* kSprite = R"({"class": "Sprite", "image": "mage/idle_0"})";
constexpr const char* kAnimator = R"({"class": "Animator", "graph": "Mage"})";
constexpr const char* kHero = R"({"class": "Player", "fire1": "@fire1", "fire2": "@fire2",
    "ice1": "@ice1", "ice2": "@ice2", "wind1": "@wind1", "wind2": "@wind2",
    "firewall1": "@firewall_left", "firewall2": "@firewall_center",
    "firewall3": "@firewall_right", "blizzard": "@blizzard_generator", "tornado": "@tornado",
    "final": "@laser"})";

/// The Mage graph's states with the parameters given.
std::string Graph(const std::string& name, const std::string& parameters) {
  // `parameters` is a bare list of JSON members without braces. The states are the same for each
  // graph, so two graphs differ only in name and parameters.
  return R"({"name": ")" + name + R"(", "parameters": {)" + parameters + R"(}, "states": [
      {"name": "Mage_Attack"}, {"name": "Mage_WalkAttack"}, {"name": "Mage_RunAttack"},
      {"name": "Mage_Hit"}, {"name": "Mage_Death"}]})";
}
// Leaves out isHit and JumpState, the two parameters under test. There is no comma at the end, so
// what a graph adds must begin with one.
constexpr const char* kBools =
    R"("isWalking": false, "isRunning": false, "isJumping": false, "isDeath": false,
       "isAttack": false)";

TEST(HeroTemplate, AHeroWithoutWhatHisStepsUseIsRefusedAsItLoads) {
  struct Case {
    const char* what;
    std::vector<std::string> components;  ///< the hero's own is added last
    const char* expected;                 ///< in the message, after the file and place
  };
  const std::string kStatic = R"({"class": "Body", "type": "static"})";
  const std::string kTrigger = R"({"class": "Collider", "trigger": true})";
  const std::string kNoHitParam = R"({"class": "Animator", "graph": "NoHitParameter"})";
  const std::string kBoolJump = R"({"class": "Animator", "graph": "BoolJumpState"})";
  // The first row, with a null message, must load: it shows that the fragments are valid, so a
  // refusal further down comes from the one thing changed there.
  const Case cases[] = {
      {"everything", {kBody, kCapsule, kSprite, kAnimator}, nullptr},
      {"no body", {kCapsule, kSprite, kAnimator}, "a dynamic Body on the hero's object"},
      {"a static body", {kStatic, kCapsule, kSprite, kAnimator}, "a dynamic Body"},
      {"no collider", {kBody, kSprite, kAnimator}, "a solid Collider on the hero's object"},
      {"a trigger only", {kBody, kTrigger, kSprite, kAnimator}, "a solid Collider"},
      {"no sprite", {kBody, kCapsule, kAnimator}, "a Sprite on the hero's object"},
      {"no animator", {kBody, kCapsule, kSprite}, "an Animator on the hero's object"},
      {"a graph without isHit",
       {kBody, kCapsule, kSprite, kNoHitParam},
       "the bool parameter 'isHit' in the Animator's graph 'NoHitParameter'"},
      {"JumpState a bool",
       {kBody, kCapsule, kSprite, kBoolJump},
       "the int parameter 'JumpState' in the Animator's graph 'BoolJumpState'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row provides the same templates/Hero.json, so it needs a sandbox that has not loaded an
    // earlier row's.
    test::GameSandbox g;
    g.assets.provide("anim/NoHitParameter.json",
                     Graph("NoHitParameter", std::string(kBools) + R"(, "JumpState": 0)"));
    // JumpState is present but false, so its type alone is wrong; isHit is given so that its
    // absence cannot be the cause.
    g.assets.provide(
        "anim/BoolJumpState.json",
        Graph("BoolJumpState", std::string(kBools) + R"(, "isHit": false, "JumpState": false)"));
    std::string list;
    // The comma after each component is right even for the last, since kHero follows.
    for (const std::string& comp : c.components) list += comp + ", ";
    g.assets.provide("templates/Hero.json", R"({"name": "Hero", "tag": "Player", "layer":
        "Player", "components": [)" + list + kHero +
                                                "]}");
    // Indexes count from 0, so three components before the hero put him at /components/3. The
    // error is expected at his component, even when another one is at fault.
    const std::string place =
        "templates/Hero.json: /components/" + std::to_string(c.components.size()) + ": ";
    try {
      g.assets.templ("Hero");
      // Reached only if loading did not throw, which is right just for the row with no expected
      // message.
      EXPECT_EQ(c.expected, nullptr) << "taken";
    } catch (const eng::DataError& e) {
      const std::string message = e.what();
      // Must come before the search below, which cannot take a null pointer; ASSERT leaves the
      // test here.
      ASSERT_NE(c.expected, nullptr) << message;
      // Searching back from position 0 can match only at the very start, so the message has to
      // begin with the file and place.
      EXPECT_EQ(message.rfind(place, 0), 0u) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

}  // namespace
