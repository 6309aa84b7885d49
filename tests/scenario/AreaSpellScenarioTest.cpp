// The play field with the hero owning every area spell, through the on-screen buttons only:
// a fire wall, a blizzard, a tornado and the final beam cast at a row of monsters in front.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/player/Player.h"
#include "support/GameSandbox.h"

namespace {

// Stands where monsters would and notes which of the hero's spells touched it.
class SpellTarget : public eng::Behaviour {
  ENG_COMPONENT(SpellTarget)
 public:
  std::set<std::string> touchedBy;
  void onTriggerBegin(eng::Object& other) override { Note(other); }
  void onTriggerStay(eng::Object& other) override { Note(other); }

 private:
  void Note(const eng::Object& other) {
    if (other.tag() == "Effect") touchedBy.insert(other.name());
  }
};
ENG_REGISTER(SpellTarget);

class AreaSpellScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    g.assets.provide("templates/spell_target.json", R"({
      "name": "spell_target", "tag": "Monster", "layer": "Monster",
      "components": [
        {"class": "Body", "type": "dynamic", "gravityScale": 0, "fixedRotation": true},
        {"class": "Collider", "shape": "box", "size": [5, 1.2], "trigger": true},
        {"class": "SpellTarget"}]})");
  }
  int Count(const std::string& name) {
    int n = 0;
    for (eng::Object* o : g.scene().objects()) n += o->name() == name && !o->removing();
    return n;
  }

  eng::LogCapture quiet;
  test::GameSandbox g;
};

TEST_F(AreaSpellScenario, EachAreaSpellAndTheBeamFromItsButton) {
  g.load("PlayScene");
  g.frames(30);  // the hero lands at its start
  game::Player& p = g.hero();
  ASSERT_FALSE(g.heroObject().get<eng::Sprite>()->flipX) << "faces right";
  // Owned as the pickups or the shop would give them; mana for all three.
  p.isAreaFire = p.isAreaIce = p.isAreaWind = true;
  p.mana = p.manaMax = 19;
  p.manaRegen = 0;  // so that each cost shows exactly
  ASSERT_EQ(p.isFinalAttack, 1);
  const eng::Vec3 at = g.heroObject().position();
  auto& target = *g.spawn("spell_target", {at.x + 2.5f, at.y + 0.2f}).get<SpellTarget>();

  struct Cast {
    const char* button;
    const char* made;      // the object the spell puts into the world
    const char* touching;  // what touches the monsters
    float manaAfter;
    int chargesAfter;
  };
  const Cast casts[] = {
      {"ButtonFireArea", "firewall_center(Clone)", "firewall_center(Clone)", 11, 1},
      {"ButtonIceArea", "blizzard_generator(Clone)", "blizzard(Clone)", 6, 1},
      {"ButtonWindArea", "tornado(Clone)", "tornado(Clone)", 0, 1},
      {"ButtonFinal", "laser(Clone)", "laser(Clone)", 0, 0},
  };
  for (const Cast& c : casts) {
    SCOPED_TRACE(c.button);
    g.tap(c.button);
    ASSERT_GE(g.waitFor([&] { return Count(c.made) > 0; }, 60), 0) << "nothing cast";
    EXPECT_FLOAT_EQ(p.mana, c.manaAfter);
    EXPECT_EQ(p.isFinalAttack, c.chargesAfter);
    ASSERT_GE(g.waitFor([&] { return target.touchedBy.count(c.touching) > 0; }, 180), 0)
        << "never reached the monsters";
    ASSERT_GE(g.waitFor([&] { return !p.isAttack; }, 60), 0);
  }
  EXPECT_EQ(Count("firewall_left(Clone)"), 1);
  EXPECT_EQ(Count("firewall_right(Clone)"), 1);
  // No charge left: the beam's button casts nothing more.
  g.tap("ButtonFinal");
  g.frames(40);
  EXPECT_EQ(Count("laser(Clone)"), 1);
}

TEST_F(AreaSpellScenario, TheFireWallSoundGoesOnWhileItBurnsAndIsNotStartedAgainAfter) {
  g.load("PlayScene");
  g.frames(30);
  game::Player& p = g.hero();
  p.isAreaFire = true;
  p.mana = p.manaMax = 30;
  auto fireStarts = [&] {
    return std::count_if(g.audio.started().begin(), g.audio.started().end(),
                         [](const auto& s) { return s.clip == "fire_area"; });
  };
  g.tap("ButtonFireArea");
  ASSERT_GE(g.waitFor([&] { return Count("firewall_center(Clone)") > 0; }, 60), 0);
  ASSERT_GE(g.waitFor([&] { return Count("firewall_center(Clone)") == 0; }, 60 * 5), 0);
  // The sound is shorter than the burning: it was started again while the wall burnt.
  EXPECT_GE(fireStarts(), 2);
  const auto atBurnOut = fireStarts();
  g.frames(60 * 3);
  EXPECT_EQ(fireStarts(), atBurnOut);
  EXPECT_EQ(Count("firewall_left(Clone)") + Count("firewall_right(Clone)"), 0);
}

}  // namespace
