// The core over its real template, struck by stand-ins for the monsters' attack objects that
// bear the real templates' names and tags.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/DataError.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/render/Sprite.h"
#include "game/core/Core.h"
#include "game/state/GameState.h"
#include "game/state/MonsterBlow.h"
#include "support/GameSandbox.h"

namespace {

/// A monster's blow as the core sees it: a power, whether it is one that hurts the core, and
/// with `once` it goes at its first contact with the core, as a melee blow does.
class TestAttack : public game::MonsterBlow {
  ENG_COMPONENT(TestAttack)
 public:
  bool once = true;
  TestAttack() : TestAttack(false) {}
  void fields(eng::FieldVisitor& v) override {
    v.field("power", power);
    v.field("hurtsCore", hurtsCore);
    v.field("once", once);
  }
  void onTriggerStay(eng::Object& other) override {
    if (once && other.tag() == "Core") scene().remove(object());
  }

 protected:
  explicit TestAttack(bool spike)
      : MonsterBlow(
            {.power = 1, .hurtsCore = true, .spike = spike, .sort = game::BlowSort::kIncoming}) {}
};
ENG_REGISTER(TestAttack);
/// A ground spike as the core sees it.
class TestSpikeAttack : public TestAttack {
  ENG_COMPONENT(TestSpikeAttack)
 public:
  TestSpikeAttack() : TestAttack(true) {}
};
ENG_REGISTER(TestSpikeAttack);

std::string AttackTemplate(const std::string& name, const char* cls, const char* fields) {
  return R"({"name": ")" + name + R"(", "tag": "Monster_Effect", "layer": "MonsterEffect",
    "components": [{"class": "Body", "gravityScale": 0},
                   {"class": "Collider", "shape": "circle", "radius": 0.3, "trigger": true},
                   {"class": ")" +
         cls + R"(", )" + fields + "}]}";
}

/// A core at the origin and the attacks that may strike it.
struct CoreField {
  test::GameSandbox g;
  eng::Object* coreObject = nullptr;
  game::Core* core = nullptr;

  CoreField() {
    for (const char* blow : {"MonsterAttack_Melee", "MonsterAttack_Melee_Ent"})
      g.assets.provide(std::string("templates/") + blow + ".json",
                       AttackTemplate(blow, "TestAttack", R"("once": true)"));
    // The boss's blow: the boss spares the core with it.
    g.assets.provide("templates/MonsterAttack_Melee_Boss1.json",
                     AttackTemplate("MonsterAttack_Melee_Boss1", "TestAttack",
                                    R"("once": true, "hurtsCore": false)"));
    g.assets.provide("templates/MonsterAttackSpike.json",
                     AttackTemplate("MonsterAttackSpike", "TestSpikeAttack", R"("once": false)"));
    coreObject = &g.spawn("Core", {0, 0});
    core = coreObject->get<game::Core>();
  }

  /// An attack object of `power`; a blow flies in from the right and goes as it lands, a
  /// spike appears on the core and stays until taken away.
  eng::ObjectRef Strike(const char* templ, float power) {
    bool spike = std::string(templ) == "MonsterAttackSpike";
    eng::Object& o = g.spawn(templ, spike ? eng::Vec3{0, -0.5f} : eng::Vec3{1.3f, 0});
    o.get<TestAttack>()->power = power;
    if (!spike) o.get<eng::Body>()->setVelocity({-4, 0});
    return &o;
  }
  /// A blow that has landed by the time this returns.
  void Blow(float power, const char* templ = "MonsterAttack_Melee") {
    eng::ObjectRef b = Strike(templ, power);
    for (int i = 0; i < 30 && b; ++i) g.frames(1);
    ASSERT_FALSE(b) << "the blow never reached the core";
  }
  int Explosions() {
    int n = 0;
    for (eng::Object* o : g.engine.scene()->objects())
      n += o->name() == "Core_Explosion(Clone)" && !o->removing();
    return n;
  }
};

TEST(CoreTest, TenBlowsOfOneDestroyItOnTheTenthAndItExplodesOnce) {
  CoreField f;
  for (int i = 0; i < 9; ++i) f.Blow(1);
  EXPECT_EQ(f.core->health, 1);
  EXPECT_TRUE(f.coreObject->get<eng::Sprite>()->enabled);
  EXPECT_EQ(f.Explosions(), 0);

  f.Blow(1);
  EXPECT_EQ(f.core->health, 0);
  EXPECT_FALSE(f.coreObject->get<eng::Sprite>()->enabled);
  ASSERT_EQ(f.Explosions(), 1);
  EXPECT_EQ(f.g.scene().find("Core_Explosion(Clone)")->position(), f.coreObject->position());

  f.Blow(1);
  EXPECT_EQ(f.core->health, 0);
  EXPECT_EQ(f.Explosions(), 1);
}

TEST(CoreTest, OnlyMeleeBlowsAndSpikesTaggedAsMonsterAttacksHurt) {
  struct Case {
    const char* templ;
    const char* tag;
    float damage;
  };
  for (Case c : {Case{"MonsterAttack_Melee", "Monster_Effect", 2},
                 Case{"MonsterAttack_Melee_Ent", "Monster_Effect", 2},
                 Case{"MonsterAttackSpike", "Monster_Effect", 2},
                 Case{"MonsterAttack_Melee_Boss1", "Monster_Effect", 0},
                 Case{"MonsterAttack_Melee", "Monster", 0}}) {
    SCOPED_TRACE(std::string(c.templ) + " tagged " + c.tag);
    CoreField f;
    eng::ObjectRef attack = f.Strike(c.templ, 2);
    attack->setTag(c.tag);
    f.g.frames(20);
    EXPECT_EQ(f.core->health, 10 - c.damage);
    EXPECT_EQ(f.g.state().raised(game::Cue::audio_core_hit), c.damage > 0)
        << "the core's cue sounds on the blows that hurt it, and only on them";
    EXPECT_FALSE(f.g.state().raised(game::Cue::audio_player_hit));
  }
}

// What the game's own attack templates are to the core: the blows and spikes hurt it, the
// fire imp's fireball and the boss's magics pass it by.
TEST(CoreTest, TheGamesBlowsAndSpikesHurtItItsFireballsAndMagicsPassItBy) {
  test::GameSandbox g;
  struct Case {
    const char* templ;
    bool hurtsCore, spike;
  };
  for (Case c :
       {Case{"MonsterAttack_Melee", true, false}, Case{"MonsterAttack_Melee_Ent", true, false},
        Case{"MonsterAttackSpike", true, true}, Case{"MonsterAttackImpFire", false, false},
        Case{"MonsterAttackBossBlade", false, false}, Case{"MonsterAttackBossFire", false, false},
        Case{"MonsterAttackBossLightning", false, false}}) {
    SCOPED_TRACE(c.templ);
    const auto* blow = g.assets.templ(c.templ).root().get<game::MonsterBlow>();
    ASSERT_NE(blow, nullptr);
    EXPECT_EQ(blow->hurtsCore, c.hurtsCore);
    EXPECT_EQ(blow->spike(), c.spike);
  }
}

TEST(CoreTest, ASpikeOfNoPowerStillKeepsOtherSpikesOffUntilTheWindowEnds) {
  CoreField f;
  eng::ObjectRef harmless = f.Strike("MonsterAttackSpike", 0);
  f.g.frames(3);
  f.g.scene().remove(*harmless);
  f.Strike("MonsterAttackSpike", 2);
  f.g.frames(20);
  EXPECT_EQ(f.core->health, 10);

  f.g.frames(50);  // past the one-second window
  EXPECT_EQ(f.core->health, 8);
}

TEST(CoreTest, BlowsLessThanAWindowApartKeepALyingSpikeHarmless) {
  CoreField f;
  f.Strike("MonsterAttackSpike", 1);
  f.g.frames(3);
  ASSERT_EQ(f.core->health, 9);
  for (int i = 0; i < 5; ++i) {
    f.g.frames(20);
    f.Blow(1);  // about half a second after the last hit
  }
  EXPECT_EQ(f.core->health, 4);

  f.g.frames(70);  // no more blows: the window ends and the spike bites again
  EXPECT_EQ(f.core->health, 3);
}

TEST(CoreTest, PulsesTowardsMagentaAndTurnsWhiteWhenTheWindowEnds) {
  CoreField f;
  f.core->hitTime = 0.105f;  // the window ends in the seventh frame
  const eng::Sprite& sprite = *f.coreObject->get<eng::Sprite>();
  f.g.frames(2);
  EXPECT_NEAR(sprite.color.g, 0.98f, 1e-5);
  EXPECT_EQ(sprite.color.b, 1) << "the blue takes the green on up to its full value";
  EXPECT_EQ(sprite.color.r, 1);
  EXPECT_EQ(sprite.color.a, 1);
  f.g.frames(4);
  EXPECT_NEAR(sprite.color.g, 0.94f, 1e-5);
  f.g.frames(1);
  EXPECT_EQ(sprite.color, (eng::Color{1, 1, 1, 1}));
}

// With the real window of a second, the tint only ever darkens the crystal toward magenta:
// never a channel above 1, which would draw as a glare that the white reset takes away.
TEST(CoreTest, ThePulseNeverBrightensTheCrystal) {
  CoreField f;
  const eng::Sprite& sprite = *f.coreObject->get<eng::Sprite>();
  float lowestGreen = 1;
  for (int i = 0; i < 180; ++i) {
    f.g.frames(1);
    const eng::Color c = sprite.color;
    ASSERT_TRUE(c.r == 1 && c.b == 1 && c.a == 1 && c.g >= 0 && c.g <= 1) << "frame " << i;
    lowestGreen = std::min(lowestGreen, c.g);
  }
  EXPECT_LT(lowestGreen, 0.5f) << "and it does shift toward magenta within the second";
}

TEST(CoreTest, TheExplosionGoesOnlyWhenItsOwnStateHasPlayedThrough) {
  test::GameSandbox g;
  eng::Object& blast = g.spawn("Core_Explosion", {0, 0});
  eng::ObjectRef ref = &blast;
  const auto& anim = *blast.get<eng::Animator>();
  while (!anim.playedThrough("Core_Explosion")) {
    ASSERT_TRUE(ref);
    ASSERT_LT(g.scene().clock().time, 3);
    g.frames(1);
  }
  g.frames(1);
  EXPECT_FALSE(ref);

  g.assets.provide("anim/blast_smoke.json", R"({
    "name": "blast_smoke", "entry": "smoke",
    "states": [{"name": "smoke", "frames": ["core/explode_5"], "length": 0.2, "loop": false},
               {"name": "Core_Explosion", "frames": ["core/explode_0"], "length": 0.2}]})");
  g.assets.provide("templates/blast_smoke.json", R"({
    "name": "blast_smoke",
    "components": [{"class": "Sprite"}, {"class": "Animator", "graph": "blast_smoke"},
                   {"class": "Core_Explosion"}]})");
  ref = &g.spawn("blast_smoke", {0, 0});
  g.frames(60);
  EXPECT_TRUE(ref);
}

TEST(CoreTest, ACoreWithoutItsExplosionIsRefusedNamingTheField) {
  test::GameSandbox g;
  g.assets.provide("templates/bare_core.json", R"({"name": "bare_core", "tag": "Core",
    "components": [{"class": "Sprite"}, {"class": "Core"}]})");
  try {
    g.assets.templ("bare_core");
    ADD_FAILURE() << "loaded";
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.file(), "templates/bare_core.json");
    EXPECT_EQ(e.jsonPath(), "/components/1/explosion");
  }
}

// A blow that hurts flashes the crystal: a glare on the frame it lands, then red fading back
// into the pulse; the pulse beneath runs on as on a core nothing struck, and the flash hands
// back to it.
TEST(CoreTest, AHurtingBlowFlashesItWhiteThenRedOverAPulseItLeavesAlone) {
  CoreField struck, spared;
  struck.core->hitTime = spared.core->hitTime = 100;  // no window's white reset meanwhile
  const eng::Sprite& shown = *struck.coreObject->get<eng::Sprite>();
  const eng::Sprite& pulse = *spared.coreObject->get<eng::Sprite>();
  struck.g.frames(10);
  spared.g.frames(10);
  struck.Strike("MonsterAttack_Melee", 1);
  int frames = 0;
  for (; struck.core->health == 10; ++frames) {
    ASSERT_LT(frames, 30) << "the blow never reached the core";
    ASSERT_FALSE(struck.core->flashing());
    struck.g.frames(1);
    spared.g.frames(1);
  }
  EXPECT_TRUE(struck.core->flashing());
  EXPECT_GT(std::min({shown.color.r, shown.color.g, shown.color.b}), 1) << "a glare on its frame";
  bool red = false;
  int flash = 0;
  for (; struck.core->flashing(); ++flash) {
    ASSERT_LT(flash, 60);
    EXPECT_EQ(struck.core->pulseColor(), pulse.color) << "the pulse runs on beneath";
    red = red || (shown.color.r > 1 && shown.color.g < pulse.color.g);
    struck.g.frames(1);
    spared.g.frames(1);
  }
  EXPECT_TRUE(red);
  EXPECT_NEAR(flash, struck.core->flashTime * 60, 1.5);
  EXPECT_EQ(shown.color, pulse.color) << "and takes the crystal back";
  struck.g.frames(30);
  spared.g.frames(30);
  EXPECT_EQ(shown.color, pulse.color);
}

}  // namespace
