// A player's first minutes, through the real scenes and the on-screen buttons only: from the
// title to the play field, a walk, a jump onto a floating platform, and each of the six
// bolts fired at a target that shows the damage it took.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/spells/Bolt.h"
#include "game/ui/DamageText.h"
#include "game/ui/NumberText.h"
#include "support/GameSandbox.h"

namespace {

// Stands where a monster would and shows each bolt's damage as a monster does.
class ScenarioTarget : public eng::Behaviour {
  ENG_COMPONENT(ScenarioTarget)
 public:
  eng::TemplateRef txt;
  void fields(eng::FieldVisitor& v) override { v.field("txt", txt); }
  void onTriggerBegin(eng::Object& other) override {
    auto* bolt = other.get<game::Bolt>();
    if (other.tag() != "Effect" || !bolt) return;
    eng::Object& t = scene().spawn(txt, object().position() + eng::Vec3{0, 0.6f, 0});
    t.get<game::DamageText>()->dmg = bolt->power;
    hits.push_back(other.name());
  }
  std::vector<std::string> hits;
};
ENG_REGISTER(ScenarioTarget);

class FirstSlice : public ::testing::Test {
 protected:
  void SetUp() override {
    g.assets.provide("templates/scenario_target.json", R"({
      "name": "scenario_target", "tag": "Monster", "layer": "Monster",
      "components": [
        {"class": "Body", "type": "dynamic", "gravityScale": 0, "fixedRotation": true},
        {"class": "Collider", "shape": "box", "size": [0.8, 1.2], "trigger": true},
        {"class": "ScenarioTarget", "txt": "@txt_damage"}]})");
  }

  eng::LogCapture quiet;
  test::GameSandbox g;
};

TEST_F(FirstSlice, FromTheTitleThroughAWalkAndAJumpToEveryBolt) {
  // Title, hero choice, start.
  g.load("StartScene");
  g.frames(2);
  g.tap("ButtonPlay");
  g.tap("ButtonMage");
  g.tap("ButtonStart");
  g.frames(1);
  ASSERT_EQ(g.scene().name(), "PlayScene");
  g.frames(30);  // the hero lands at its start
  const float ground = g.heroObject().position().y;
  EXPECT_NEAR(ground, -4.5f, 0.1f);

  // Walk left, past the core, under the low western platform.
  const float start = g.heroObject().position().x;
  g.press("ButtonLeft", 1);
  ASSERT_GE(g.waitFor([&] { return g.heroObject().position().x < -9.3f; }, 400), 0)
      << "from " << start;
  g.release("ButtonLeft", 1);
  EXPECT_TRUE(g.heroObject().get<eng::Sprite>()->flipX) << "faces left";
  g.frames(20);  // slides to a stop

  // Up through the platform and onto it.
  g.tap("ButtonJump");
  ASSERT_GE(g.waitFor([&] { return g.hero().jumping(); }, 5), 0);
  ASSERT_GE(g.waitFor([&] { return !g.hero().jumping(); }, 120), 0) << "never landed";
  EXPECT_NEAR(g.heroObject().position().y, ground + 2.0f, 0.1f)
      << "stands on the platform, two units up";
  g.frames(10);
  EXPECT_NEAR(g.heroObject().position().y, ground + 2.0f, 0.1f) << "and stays there";

  // Every bolt at a target in front; the element and level set as a gem would set them.
  struct Shot {
    int element, level;
    const char* templ;
  };
  const Shot shots[] = {{0, 1, "fire1"}, {0, 2, "fire2"}, {1, 1, "ice1"},
                        {1, 2, "ice2"},  {2, 1, "wind1"}, {2, 2, "wind2"}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.templ);
    game::Player& p = g.hero();
    p.basicAttack = s.element;
    p.fireLevel = p.iceLevel = p.windLevel = s.level;
    p.mana = p.manaMax = 20;
    const eng::Vec3 at = g.heroObject().position();
    eng::Object& target = g.spawn("scenario_target", {at.x - 3.0f, at.y + 0.2f});
    g.tap("ButtonAttack");
    eng::Object* shown = nullptr;
    ASSERT_GE(g.waitFor(
                  [&] {
                    shown = g.scene().find("txt_damage(Clone)");
                    return shown != nullptr;
                  },
                  240),
              0)
        << "no damage shown";
    const auto& hits = target.get<ScenarioTarget>()->hits;
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], std::string(s.templ) + "(Clone)");
    const float power = g.assets.templ(s.templ).root().get<game::Bolt>()->power * p.power;
    EXPECT_EQ(shown->get<eng::WorldText>()->text, game::OneDecimal(power));
    g.scene().remove(target);
    EXPECT_GE(g.waitFor([&] { return !g.scene().find("txt_damage(Clone)"); }, 90), 0)
        << "the number goes after its second";
  }
  EXPECT_NEAR(g.heroObject().position().y, ground + 2.0f, 0.1f)
      << "the hero fired from the platform";
}

}  // namespace
