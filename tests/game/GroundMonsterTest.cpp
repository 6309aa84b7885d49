// The ground monsters' decisions, animation and movement on a flat ground: the walk to the
// middle, attacks on the core, the search and the chase with their marks, the red goblin's
// dash, the Ent's own order, ice and wind, and death through the coin drop.
#include <algorithm>
#include <cmath>

#include "MonsterTestKit.h"
#include "engine/assets/DataError.h"
#include "engine/render/Sprite.h"
#include "game/core/Core.h"
#include "game/monsters/Monster_Ent.h"
#include "game/monsters/Monster_Goblin.h"
#include "game/monsters/Monster_Goblin_Red.h"
#include "game/monsters/Monster_Orc.h"
#include "game/state/GameState.h"

namespace monster_test {

namespace {

constexpr const char* kKinds[] = {"goblin", "goblin_red", "Orc", "Ent"};

class GroundMonster : public MonsterTest {
 protected:
  // Hands any kind back as the common base, so one test can run through all four. The settle count
  // goes to Spawn, which leaves the monster time to come to rest on the ground.
  game::GroundMonster& Kind(const char* templ, float x, int settle = 30) {
    return Spawn<game::GroundMonster>(templ, x, settle);
  }
  float X(const game::GroundMonster& m) const { return m.object().position().x; }
  float Vx(game::GroundMonster& m) { return m.body->velocity().x; }
  /// Lets the hit animation run its course and the monster stand again.
  void Hit(game::GroundMonster& m, const char* spell = "fire1", float power = 1, float vx = 0) {
    // Calls the trigger handler directly, so the hit does not depend on the spell flying into the
    // monster. The spell is removed at once and cannot strike again. No frame runs in here; the
    // callers step the game themselves.
    eng::Object& s = Spell(spell, power, vx);
    m.onTriggerBegin(s);
    scene().remove(s);
  }
};

TEST_F(GroundMonster, EveryKindWalksFromEitherSideToTheMiddleAndStandsThere) {
  struct Case {
    const char* templ;
    float height;  // of its position over its soles: where its probes fit
  };
  for (auto [templ, height] :
       {Case{"goblin", 0.2f}, Case{"goblin_red", 0.2f}, Case{"Orc", 1}, Case{"Ent", 0.8f}}) {
    for (float side : {-1.0f, 1.0f}) {
      SCOPED_TRACE(std::string(templ) + (side < 0 ? " from the left" : " from the right"));
      auto& m = Kind(templ, 8 * side);
      EXPECT_TRUE(m.flag_walk) << "walks once on the ground";
      // From the left, side is -1 and the direction is 1; from the right it is the other way
      // round, and there the sprite is flipped.
      EXPECT_FLOAT_EQ(m.dir_move, -side);
      EXPECT_EQ(m.sRend->flipX, side > 0) << "faces the middle";
      frames(30);
      EXPECT_NEAR(std::abs(Vx(m)), m.speed_default, 0.1f) << "at its top speed";
      // waitFor gives -1 when the time runs out, so anything above that means the condition came
      // true, here within 900 frames or 15 seconds.
      ASSERT_GT(g.waitFor([&] { return m.flag_idle; }, 900), -1) << "never stood";
      EXPECT_LE(std::abs(X(m)), 1.1f);
      EXPECT_GE(std::abs(X(m)), 0.9f);
      const float at = X(m);
      frames(180);
      EXPECT_TRUE(m.flag_idle) << "nothing in front: it stands for good";
      EXPECT_NEAR(X(m), at, 0.02f);
      EXPECT_NEAR(m.object().position().y, kGroundTop + height, 0.02f) << "on the ground";
      // Each monster goes before the next is made, so none of them walks up to one that still
      // stands.
      scene().remove(m.object());
      frames(1);
    }
  }
}

TEST_F(GroundMonster, EveryKindWalksPastTheCoreToTheMiddleAndThenStrikesIt) {
  for (const char* templ : kKinds) {
    SCOPED_TRACE(templ);
    eng::Object& coreObj = g.spawn("Core", {0, -3.75f, 0});
    auto& core = *coreObj.get<game::Core>();
    auto& m = Kind(templ, -8);
    float struckAt = 0;
    // The condition notes the position on every call, so when the wait ends struckAt holds the
    // place where the attack began.
    ASSERT_GT(g.waitFor(
                  [&] {
                    struckAt = X(m);
                    return m.flag_attack;
                  },
                  900),
              -1);
    // Coming from the left it should stand about one unit short of the middle, near -1. A monster
    // that stopped on first sight of the core would strike from further out.
    EXPECT_GE(struckAt, -1.05f) << "the walk does not stop for the core";
    ASSERT_GT(g.waitFor([&] { return core.health < 10; }, 240), -1) << "the core takes the blow";
    // Looked at as soon as the health has dropped, so it measures a single blow: 10 less the
    // monster's power.
    EXPECT_FLOAT_EQ(core.health, 10 - m.power);
    scene().remove(m.object());
    scene().remove(coreObj);
    frames(60);  // the last blows and spikes go
  }
}

TEST_F(GroundMonster, AHitMakesItSearchItChasesTheHeroItSeesAndSearchesWhenItLosesHim) {
  auto& m = Kind("goblin", -8);
  // Five units ahead of the place it is made at: out of sight for a walking monster, in sight for
  // a searching one.
  eng::Object& hero = Hero(-3);
  frames(10);
  EXPECT_FALSE(m.flag_follow) << "walking to the middle it only looks one unit ahead";
  Hit(m);
  ASSERT_GT(g.waitFor([&] { return !m.flag_hit; }, 60), -1);
  // The hit starts a search, but the hero may be seen at once and turn it into a chase, so both
  // are accepted.
  EXPECT_TRUE(m.flag_find || m.flag_follow);
  ASSERT_GT(g.waitFor([&] { return m.flag_follow; }, 10), -1) << "sees the hero 5 units ahead";
  // The marks follow the flags one frame later, here and in the checks after the hero is lost.
  frames(1);
  ASSERT_TRUE(m.flag_exc);
  EXPECT_FALSE(m.flag_qs);
  eng::Object* mark = m.temp_E.get();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->parent(), &m.object()) << "the mark moves with the monster";
  EXPECT_EQ(mark->name(), "E_Mark(Clone)");
  frames(30);  // past its hop
  // After the hop the mark rests exactly one unit above the monster.
  EXPECT_NEAR(mark->position().y, m.object().position().y + 1, 1e-4f);

  ASSERT_GT(g.waitFor([&] { return m.flag_attack; }, 300), -1) << "runs up and strikes";
  hero.setPosition({20, kGroundTop + 0.66f, 0});  // out of both rays
  // The time allowed covers the blow under way, which may have to end before it starts to search.
  ASSERT_GT(g.waitFor([&] { return m.flag_find; }, 120), -1) << "lost him: searches";
  EXPECT_FALSE(m.flag_follow);
  frames(1);
  EXPECT_FALSE(m.flag_exc);
  EXPECT_FALSE(m.temp_E);
  EXPECT_TRUE(m.flag_qs);
  // One second is 60 frames; the other ten are slack.
  ASSERT_GT(g.waitFor([&] { return !m.flag_find; }, 70), -1) << "the search lasts a second";
  frames(1);
  EXPECT_FALSE(m.flag_qs);
  EXPECT_FALSE(m.temp_Q);
}

TEST_F(GroundMonster, ChasingWithTheHeroOnBothSidesItTurnsLeft) {
  auto& m = Kind("goblin", -10);
  Hero(-14);
  Hero(-6);
  // The flags are set by hand to put it straight into a chase, without a hit and a search first.
  m.flag_idle = false;
  m.flag_walk = m.flag_follow = true;
  frames(1);
  // The monster was walking to the right, so ending up on the left shows the choice and not just
  // the old direction.
  EXPECT_FLOAT_EQ(m.dir_move, -1);
  EXPECT_TRUE(m.sRend->flipX);
}

TEST_F(GroundMonster, TwoMarksShareOneClockAndANewOneRestartsTheHop) {
  auto& m = Kind("goblin", -10);
  Hero(X(m) + 4);  // a chase that goes on
  m.flag_idle = false;
  m.flag_walk = m.flag_follow = true;
  frames(9);  // the alert mark hops, 0.13 s in
  ASSERT_TRUE(m.flag_exc);
  // Subtracts the one unit of the resting place, which leaves the height of the hop alone.
  const float high = m.temp_E->position().y - m.object().position().y - 1;
  EXPECT_NEAR(high, 0.0675f, 0.004f) << "the top of the hop";
  m.flag_find = true;  // a search mark starts the clock again
  frames(1);
  EXPECT_TRUE(m.flag_qs);
  // Under three frames' worth: the clock was set back, as the nine frames before had already taken
  // it further.
  EXPECT_LT(m.time_mark, 0.05f);
  frames(9);  // two marks add two frame times a frame: half the time a lone mark takes
  // Nine frames of two sixtieths each are 0.3 s; a lone mark would have reached half of that.
  EXPECT_GE(m.time_mark, 0.3f);
}

TEST_F(GroundMonster, TheRedGoblinDashesAtAHeroAheadButNotAtOneBehind) {
  auto& ahead = Spawn<game::Monster_Goblin_Red>("goblin_red", -12, 20);
  Hero(-7);
  frames(20);
  EXPECT_TRUE(ahead.flag_dash);
  EXPECT_FLOAT_EQ(ahead.speed_dash, 2);
  // The dash factor of 2 is applied on top of the speed cap, so it runs at twice speed_default.
  EXPECT_NEAR(Vx(ahead), 2 * ahead.speed_default, 0.1f) << "twice its capped speed";
  EXPECT_FALSE(ahead.sRend->flipX) << "does not turn";
  EXPECT_TRUE(ahead.flag_exc) << "its alert mark shows the dash";

  // Puts the slowing on by hand. Ice and dash multiply, so it should move at 2 * 0.7 = 1.4 times
  // its usual speed.
  ahead.flag_ice = true;
  ahead.speed_ice = 0.7f;
  ahead.time_ice_max = 5;
  frames(10);
  EXPECT_NEAR(Vx(ahead), 2 * 0.7f * ahead.speed_default, 0.1f) << "slowed, still dashing";
  // Taken out so that the second goblin has just the hero to react to.
  scene().remove(ahead.object());

  // Made at -4 it walks right towards the middle, away from the hero at -7.
  auto& behind = Spawn<game::Monster_Goblin_Red>("goblin_red", -4, 20);  // the hero behind it
  frames(10);
  EXPECT_FALSE(behind.sRend->flipX);
  EXPECT_FALSE(behind.flag_dash);
  EXPECT_FALSE(behind.flag_exc);
  EXPECT_NEAR(Vx(behind), behind.speed_default, 0.1f) << "walks on at its usual speed";
}

TEST_F(GroundMonster, TheEntWalksOnThroughAHitAndCallsOffAnAttackToSearch) {
  auto& ent = Spawn<game::Monster_Ent>("Ent", -10);
  ASSERT_TRUE(ent.flag_walk);
  Hit(ent);
  frames(1);
  EXPECT_TRUE(ent.flag_walk) << "no hit animation: it walks on";
  EXPECT_FALSE(ent.flag_hit);
  EXPECT_TRUE(ent.flag_find);
  EXPECT_NEAR(std::abs(Vx(ent)), ent.speed_default, 0.1f);
  ASSERT_GT(g.waitFor([&] { return !ent.flag_find; }, 70), -1) << "searches a second on the move";

  // Placed by its present position, as the Ent has walked on during the search.
  Hero(X(ent) + 1);  // right in front: it strikes
  ASSERT_GT(g.waitFor([&] { return ent.flag_attack; }, 30), -1);
  Hit(ent);
  frames(2);  // the hit starts a search at the end of one step; the next calls the attack off
  EXPECT_FALSE(ent.flag_attack);
  // The hero is still in front, so the search may already have become a chase.
  EXPECT_TRUE(ent.flag_find || ent.flag_follow);
  ASSERT_GT(g.waitFor([&] { return ent.flag_follow; }, 70), -1) << "and it chases the hero it sees";
}

TEST_F(GroundMonster, AnEntDiesAtOnceWithoutAHitAnimation) {
  auto& ent = Spawn<game::Monster_Ent>("Ent", -10);
  // Less health than the power of 2 that follows, so this one hit kills.
  ent.health = 1;
  Hit(ent, "fire1", 2);
  frames(1);
  EXPECT_TRUE(ent.flag_death);
  EXPECT_FALSE(ent.flag_walk || ent.flag_idle || ent.flag_hit);
  EXPECT_FALSE(ent.coll->enabled());
  EXPECT_TRUE(ent.body->isStatic());
  // The animator follows the flags a frame later, so the state's name is checked after another
  // step.
  frames(1);
  EXPECT_EQ(ent.anim->stateName(), "Monster_Ent_Death");
}

TEST_F(GroundMonster, ABlizzardSlowsAWalkToATenthOfItsSpeedAndTintsIt) {
  auto& m = Kind("goblin", -10);
  m.flag_ice = true;
  m.speed_ice = 0.1f;
  m.time_ice_max = 5;
  float fastest = 0;
  // Keeps the highest speed of a whole second, so a single frame above the limit would show.
  for (int i = 0; i < 60; ++i) {
    frames(1);
    fastest = std::max(fastest, std::abs(Vx(m)));
  }
  // A tenth of the goblin's 1.5 is 0.15. The lower bound makes sure that it still walks and was
  // not simply stopped.
  EXPECT_LE(fastest, 0.15f + 1e-4f);
  EXPECT_GT(fastest, 0.1f);
  EXPECT_FLOAT_EQ(m.mat->materialFloat("_R_Multi"), 0.5f);
  EXPECT_FLOAT_EQ(m.mat->materialFloat("_B_Multi"), 2);
}

TEST_F(GroundMonster, WindThrowsItSidewaysAndItSearchesOnlyWhenItLands) {
  auto& m = Kind("goblin", -10);
  // Enough health to outlive the throw, as this test is about the landing.
  m.health = 50;
  Hit(m, "tornado", 1, 5);
  float fastest = 0, highest = -10;
  bool searchedInTheAir = false, hitEndedInTheAir = false;
  ASSERT_GT(g.waitFor(
                [&] {
                  fastest = std::max(fastest, Vx(m));
                  highest = std::max(highest, m.object().position().y);
                  // Noted because the next check needs it: only if the hit animation ends in the
                  // air does the absence of a search up there mean anything.
                  if (m.flag_wind && !m.flag_hit) hitEndedInTheAir = true;
                  if (m.flag_wind && m.flag_find) searchedInTheAir = true;
                  return !m.flag_wind;
                },
                300),
            -1)
      << "never landed";
  EXPECT_TRUE(hitEndedInTheAir);
  EXPECT_FALSE(searchedInTheAir);
  EXPECT_TRUE(m.flag_find) << "the search starts on landing";
  EXPECT_NEAR(fastest, 1.5f * 4.5f, 0.05f) << "drifts at up to 6.75 units a second";
  EXPECT_GT(highest, kGroundTop + 2);
  // The wind's factor goes back to 1 on landing, so later walking is not sped up by it.
  EXPECT_FLOAT_EQ(m.speed_wind, 1);
  EXPECT_FALSE(m.flag_wind_did);
}

TEST_F(GroundMonster, KilledInTheAirItFallsAndTurnsStaticOnlyOnLanding) {
  auto& m = Kind("goblin_red", -10);
  // Below the spell's power of 1, so the throw that lifts it also kills it.
  m.health = 0.5f;
  Hit(m, "wind2", 1, 5);
  ASSERT_GT(g.waitFor([&] { return m.flag_wind_up; }, 30), -1);
  // The collider is off at once, but the body has to stay dynamic to fall; turned static now it
  // would hang in the air.
  EXPECT_FALSE(m.body->isStatic()) << "still falls";
  EXPECT_FALSE(m.coll->enabled());
  EXPECT_TRUE(quiet.contains("flag_wind_up: true"));
  ASSERT_GT(g.waitFor([&] { return !m.flag_wind; }, 300), -1);
  EXPECT_TRUE(m.body->isStatic());
  EXPECT_TRUE(quiet.contains("flag_wind_down: true"));
  EXPECT_NEAR(m.object().position().y, kGroundTop + 0.2f, 0.1f) << "lies on the ground";
}

TEST_F(GroundMonster, KilledInAWindThatNeverLiftedItItLiesOnTheGroundAndCountsOff) {
  // A throw too weak to lift it leaves the wind state raised on the ground; with its contact
  // volume off at death nothing holds it up but the landing check.
  game::GameState::of(scene()).monster_lives = 1;
  // Settles first, so that it is standing on the ground when the wind flags are raised by hand in
  // place of a weak throw.
  auto& m = Kind("goblin", -10);
  frames(30);
  m.flag_wind = m.flag_wind_did = true;
  Hit(m, "fire2", m.health + 1);
  // Empty if the monster is still there after 600 frames, otherwise the lowest height it reached
  // on the way.
  const std::optional<float> lowest = g.lowestUntilGone(m.object(), 600);
  ASSERT_TRUE(lowest) << "it never went";
  EXPECT_GT(*lowest, kGroundTop - 0.5f) << "it sank through the ground";
  EXPECT_EQ(game::GameState::of(scene()).monster_lives, 0);
}

TEST_F(GroundMonster, AnAttackCutShortByAHitMakesNoBlow) {
  auto& m = Kind("goblin", -10);
  eng::Object& hero = Hero(X(m) + 0.8f);
  ASSERT_GT(g.waitFor([&] { return m.flag_attack; }, 30), -1);
  frames(10);  // under half of the swing
  // Keeps the hit from killing it: the attack must be cut short by the hit, not by a death.
  m.health = 50;
  Hit(m);
  scene().remove(hero);  // nothing to strike again
  // Two seconds, time for the rest of the swing to play out if it had not been called off.
  frames(120);
  EXPECT_EQ(Count("MonsterAttack_Melee(Clone)"), 0);
  EXPECT_FALSE(m.flag_attack_did);
}

// --- death and the coin drop -----------------------------------------------------------

TEST_F(GroundMonster, ADeathCountsTheMonsterOffOnceAfterItsCoins) {
  for (const char* templ : kKinds) {
    SCOPED_TRACE(templ);
    // Starts at 2, so that one count-off leaves 1 and a second one would show as 0.
    game::GameState::of(scene()).monster_lives = 2;
    auto& m = Kind(templ, -10);
    // Coins of the kinds before are still lying about, so the difference is what counts.
    const int coinsBefore = Count("Item_Coin(Clone)");
    // Kept just to compare addresses with the scene's list. The object is gone by the end of the
    // wait and must not be used through it.
    eng::Object* self = &m.object();
    Hit(m, "fire2", m.health + 1);
    frames(1);
    EXPECT_FALSE(m.coll->enabled());
    // The Ent has no hit state and skips this step.
    if (m.kind().hitState) {
      EXPECT_TRUE(m.flag_hit) << "the hit animation plays first";
    }
    ASSERT_GT(g.waitFor([&] { return m.flag_drop; }, 300), -1);
    EXPECT_TRUE(m.flag_death);
    EXPECT_TRUE(m.body->isStatic());
    EXPECT_EQ(game::GameState::of(scene()).monster_lives, 2) << "alive until its coins are out";
    frames(5);
    EXPECT_EQ(m.anim->stateName(), m.kind().afterDeathState) << "it lies still meanwhile";
    ASSERT_GT(g.waitFor([&] {
      return std::find(scene().objects().begin(), scene().objects().end(), self) ==
             scene().objects().end();
    }),
              -1)
        << "never went";
    EXPECT_EQ(game::GameState::of(scene()).monster_lives, 1);
    const int coins = Count("Item_Coin(Clone)") - coinsBefore;
    EXPECT_GE(coins, 1) << "the first coin is sure";
    // The red goblin has to be asked for first, as its name also starts with "goblin" and would
    // get the limit of 5 instead of 7.
    EXPECT_LE(coins, std::string(templ).starts_with("goblin_red") ? 7
                     : std::string(templ).starts_with("goblin")   ? 5
                                                                  : 10);
    frames(120);
    EXPECT_EQ(game::GameState::of(scene()).monster_lives, 1) << "once only";
  }
}

TEST_F(GroundMonster, AllTenDrawsWonMakeTenCoinsAndNoEleventhDraw) {
  game::GameState::of(scene()).monster_lives = 1;
  auto& orc = Spawn<game::Monster_Orc>("Orc", -10);
  // With 100 in the whole table every draw wins, which takes the chance out of the drop.
  orc.drop_table_coin.fill(100);
  eng::Object* self = &orc.object();
  // A copy, because the monster is gone by the time the coins' places are compared.
  const eng::Vec3 at = self->position();
  Hit(orc, "fire2", orc.health + 1);
  ASSERT_GT(g.waitFor([&] {
    return std::find(scene().objects().begin(), scene().objects().end(), self) ==
           scene().objects().end();
  }),
            -1);
  EXPECT_EQ(Count("Item_Coin(Clone)"), 10);
  EXPECT_EQ(game::GameState::of(scene()).monster_lives, 0);
  for (eng::Object* o : scene().objects())
    if (o->name() == "Item_Coin(Clone)") {
      EXPECT_NEAR(o->position().x, at.x, 5);
    }
}

TEST_F(GroundMonster, AMonsterRemovedBeforeItsDropEndsIsNotCountedOff) {
  game::GameState::of(scene()).monster_lives = 1;
  auto& orc = Spawn<game::Monster_Orc>("Orc", -10);
  orc.drop_table_coin.fill(100);
  Hit(orc, "fire2", orc.health + 1);
  // Stops in the middle of the drop, with three of the ten coins out.
  ASSERT_GT(g.waitFor([&] { return Count("Item_Coin(Clone)") == 3; }), -1);
  scene().remove(orc.object());  // as the round controller does on a defeat
  frames(60);
  // The drop ends with its monster: the other seven coins do not appear, and the count-off that
  // comes after the coins is not reached.
  EXPECT_EQ(Count("Item_Coin(Clone)"), 3);
  EXPECT_EQ(game::GameState::of(scene()).monster_lives, 1);
}

// --- data ---------------------------------------------------------------------------------

TEST_F(GroundMonster, ABadMonsterTemplateIsRefusedNamingItsFileAndWhatIsWrong) {
  // The pieces of a valid template. Each row below puts them together with one thing wrong, so the
  // message can be tied to that fault.
  const std::string body = R"({"class": "Body", "type": "dynamic"})";
  const std::string capsule = R"({"class": "Collider", "shape": "capsule", "size": [0.6, 1]})";
  const std::string looks = R"({"class": "Sprite"}, {"class": "Animator", "graph": "goblin"})";
  const std::string wired =
      R"("drop_item_coin": "@Item_Coin", "attack_melee": "@MonsterAttack_Melee",
      "txt_damage": "@txt_damage", "E_Mark": "@E_Mark", "Q_Mark": "@Q_Mark")";
  struct Row {
    std::string components;
    const char* says;
  };
  // In order: a health below zero, a collider that is just a trigger, an attack template without
  // the component the attack needs, and a missing search mark.
  const Row rows[] = {
      {body + ", " + capsule + ", " + looks + R"(, {"class": "Monster_Goblin", "health": -1, )" +
           wired + "}",
       "health"},
      {body + ", " + R"({"class": "Collider", "shape": "capsule", "trigger": true}, )" + looks +
           R"(, {"class": "Monster_Goblin", )" + wired + "}",
       "solid Collider"},
      {body + ", " + capsule + ", " + looks +
           R"(, {"class": "Monster_Goblin", "attack_melee": "@txt_damage", "txt_damage": "@txt_damage",
             "drop_item_coin": "@Item_Coin", "E_Mark": "@E_Mark", "Q_Mark": "@Q_Mark"})",
       "MonsterAttackMelee"},
      {body + ", " + capsule + ", " + looks +
           R"(, {"class": "Monster_Goblin", "attack_melee": "@MonsterAttack_Melee",
             "txt_damage": "@txt_damage", "drop_item_coin": "@Item_Coin", "E_Mark": "@E_Mark"})",
       "Q_Mark"},
  };
  int n = 0;
  for (const Row& r : rows) {
    // A new name for each row, so the file named in the error shows which template was refused.
    const std::string name = "bad_goblin_" + std::to_string(n++),
                      file = "templates/" + name + ".json";
    SCOPED_TRACE(name);
    g.assets.provide(file, R"({"name": ")" + name + R"(", "components": [)" + r.components + "]}");
    try {
      // Asking for the template is enough to have it checked; no monster is made.
      g.assets.templ(name);
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), file);
      EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace

}  // namespace monster_test
