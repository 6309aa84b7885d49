// How a monster takes the hero's spells: damage and its floating number, the flags a hit
// lowers, ice slows that renew without restarting, wind throws, the final beam and the fire
// wall's lock. The handlers are called as the physics calls them, with spell objects named
// as the spells' copies; a spell is known by its class, whatever its name.
#include <cmath>

#include "MonsterTestKit.h"
#include "engine/core/Registry.h"
#include "engine/render/WorldText.h"
#include "game/monsters/Monster_Ent.h"
#include "game/monsters/Monster_Goblin.h"
#include "game/monsters/Monster_Goblin_Red.h"
#include "game/monsters/Monster_Orc.h"
#include "game/spells/Firewall.h"
#include "game/ui/DamageText.h"

namespace monster_test {

// Checks how monsters turn a touching spell into lost health, a floating number, hit flags, slows,
// throws and the fire wall's lock. Most tests give a monster a known health and call its trigger
// handlers directly, so the result can be read before any frame runs. Others place spells on or
// near the monster and wait for the physics to report the contact. Timed effects are followed by
// counting frames at 60 a second. Loops remove each monster before the next case, so that one
// case's flags and health can't reach another.
ENG_REGISTER(SpellStandIn);
ENG_REGISTER(FirewallStandIn);

namespace {

class MonsterDamage : public MonsterTest {
 protected:
  // Health and its maximum are set together, so the expected results are plain subtractions from a
  // known start, whatever the template holds.
  game::Monster_Goblin& Goblin(float health = 50, float x = -10) {
    auto& m = Spawn<game::Monster_Goblin>("goblin", x);
    m.health = m.healthMax = health;
    return m;
  }
};

TEST_F(MonsterDamage, EverySpellOfTheTableHurtsByItsPowerAndShowsIt) {
  struct Case {
    const char* spell;
    float power;
  };
  const Case cases[] = {{"fire1", 2},    {"fire2", 10},   {"ice1", 1},  {"ice2", 7},
                        {"blizzard", 3}, {"wind1", 0.5f}, {"wind2", 5}, {"tornado", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spell);
    auto& m = Goblin();
    // Numbers from earlier cases may still be floating, so the check is for one more than before
    // and not for a fixed count.
    const int texts = DamageTexts();
    m.onTriggerBegin(Spell(c.spell, c.power, 3));
    EXPECT_FLOAT_EQ(m.health, 50 - c.power);
    ASSERT_EQ(DamageTexts(), texts + 1);
    frames(1);
    eng::Object* txt = nullptr;
    // There is no early exit: the last match in the list is kept, which relies on newer objects
    // coming after older ones that may still be there.
    for (eng::Object* o : scene().objects())
      if (o->name() == "txt_damage(Clone)") txt = o;
    EXPECT_FLOAT_EQ(txt->get<game::DamageText>()->dmg, c.power);
    scene().remove(m.object());
    frames(1);
  }
}

TEST_F(MonsterDamage, TheHerosBoltsHitThroughTheirTriggers) {
  struct Case {
    const char* templ;
    float power;  // the bolt class's own
  };
  // The powers are not set on the spawned bolts; the health lost must match what each bolt brings
  // itself.
  for (Case c : {Case{"fire1", 2}, Case{"fire2", 10}, Case{"ice1", 1}, Case{"ice2", 7},
                 Case{"wind1", 0.5f}, Case{"wind2", 5}}) {
    SCOPED_TRACE(c.templ);
    auto& m = Goblin();
    g.spawn(c.templ, m.object().position());
    ASSERT_GT(g.waitFor([&] { return m.flag_hit; }, 10), -1);
    EXPECT_FLOAT_EQ(m.health, 50 - c.power);
    scene().remove(m.object());
    frames(1);
  }
}

TEST_F(MonsterDamage, TheHerosAreaSpellsAndBeamReachItThroughTheirTriggers) {
  // Each spell meets its own goblin, far enough from the others.
  {
    SCOPED_TRACE("fire wall");
    // A health of 1000 lets the goblin outlive many ticks. The four goblins of this test stand ten
    // units apart, at -22, -12, -2 and 8, so that each spell meets its own.
    auto& m = Goblin(1000, -22);
    const eng::Vec3 at = m.object().position();
    eng::Object& wall = g.spawn("firewall_center", at);
    const float power = wall.get<game::Firewall>()->power;
    frames(60);
    const float lost = 1000 - m.health;
    EXPECT_GT(lost, 0);
    // The number of hits depends on timing, so only the remainder is checked: with a power of 3, a
    // loss of 18 would pass and 17 would not.
    EXPECT_FLOAT_EQ(std::fmod(lost, power), 0) << "whole ticks of its power";
    // 0.15 s is 9 frames, so the 60 frames have room for 60 / 9 = 6.67 hits, which means six at
    // most.
    EXPECT_LE(lost / power, 60.0f / 9) << "no more than one hit per 0.15 s";
    scene().remove(wall);
  }
  {
    SCOPED_TRACE("blizzard shard");
    auto& m = Goblin(1000, -12);
    g.spawn("blizzard", m.object().position() + eng::Vec3{0.5f, 1, 0});
    ASSERT_GT(g.waitFor([&] { return m.flag_ice; }, 90), -1);
    EXPECT_FLOAT_EQ(m.speed_ice, 0.1f);
    EXPECT_LT(m.health, 1000);
  }
  {
    SCOPED_TRACE("tornado");
    auto& m = Goblin(1000, -2);
    eng::Object& t = g.spawn("tornado", m.object().position() + eng::Vec3{-2, 1.5f, 0});
    // Starting 2 units to the left at 5 units a second, the tornado covers the gap in about 24 of
    // the 90 frames allowed. Its flight to the right is what makes dir_wind 1 below.
    t.get<eng::Body>()->setVelocity({5, 0});
    ASSERT_GT(g.waitFor([&] { return m.flag_wind; }, 90), -1);
    EXPECT_FLOAT_EQ(m.speed_wind, 4.5f);
    EXPECT_FLOAT_EQ(m.dir_wind, 1);
    EXPECT_LT(m.health, 1000);
  }
  {
    SCOPED_TRACE("final beam");
    auto& m = Goblin(1000, 8);
    eng::Object& beam = g.spawn("laser", m.object().position() + eng::Vec3{-2, 0, 0});
    // At 10 units a second the beam crosses its 2 units in about 12 frames.
    beam.get<eng::Body>()->setVelocity({10, 0});
    ASSERT_GT(g.waitFor([&] { return m.health <= 0; }, 90), -1);
    EXPECT_FLOAT_EQ(m.health, 0);
  }
}

TEST_F(MonsterDamage, OnlyTagEffectAndTheHerosSpellsCount) {
  auto& m = Goblin();
  m.onTriggerBegin(Spell("fire1", 2, 0, "Monster_Effect"));  // a spell, wrong tag
  for (const char* name : {"fire1(Clone)", "fire3(Clone)"}) {
    // Name and tag match a spell here, but the object carries no spell component, and that is what
    // the handler goes by.
    eng::Object& thing = scene().create(name);  // a spell's name (or not), but no spell
    thing.setTag("Effect");
    thing.setPosition({100, 100, 0});
    m.onTriggerBegin(thing);
  }
  m.onTriggerBegin(Spell("firewall_left", 2));  // fire walls hurt while lasting
  // All four touches above went to this one goblin, so full health, a lowered flag and no number
  // together show that none of them counted.
  EXPECT_FLOAT_EQ(m.health, 50);
  EXPECT_FALSE(m.flag_hit);
  EXPECT_EQ(DamageTexts(), 0);
}

// The real spells, renamed: each is known by its class, and does what its kind of spell does.
TEST_F(MonsterDamage, EachSpellIsKnownByItsClassWhateverItsName) {
  struct Case {
    const char* templ;
    float ice_time;    ///< 0: no slow
    float wind_speed;  ///< 1: no throw
    bool kills;
  };
  const Case cases[] = {
      {"fire1", 0, 1, false}, {"fire2", 0, 1, false},      {"ice1", 2, 1, false},
      {"ice2", 3, 1, false},  {"blizzard", 5, 1, false},   {"wind1", 0, 1.5f, false},
      {"wind2", 0, 3, false}, {"tornado", 0, 4.5f, false}, {"laser", 0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    auto& m = Goblin(1000);
    eng::Object& spell = g.spawn(c.templ, {100, 100, 0});
    spell.setName("renamed");
    // The power is read from the spawned spell itself, so a change of its value does not break
    // this test; the effect of each class is what the table fixes.
    const float power = spell.get<game::HeroSpell>()->power;
    m.onTriggerBegin(spell);
    EXPECT_TRUE(m.flag_hit);
    EXPECT_FLOAT_EQ(m.health, c.kills ? 0 : 1000 - power);
    EXPECT_EQ(m.flag_ice, c.ice_time > 0);
    EXPECT_FLOAT_EQ(m.time_ice_max, c.ice_time);
    EXPECT_EQ(m.flag_wind, c.wind_speed != 1);
    EXPECT_FLOAT_EQ(m.speed_wind, c.wind_speed);
    scene().remove(m.object());
    scene().remove(spell);
    frames(1);
  }
  SCOPED_TRACE("fire wall");
  auto& m = Goblin(1000);
  eng::Object& wall = g.spawn("firewall_center", {100, 100, 0});
  wall.setName("renamed");
  auto* piece = wall.get<game::Firewall>();
  // No frame runs between spawning the wall and calling the handlers, so its tick is moved by hand
  // to the end, where a wall hurts.
  piece->currentTime_tick = piece->tickTime;
  m.onTriggerBegin(wall);
  EXPECT_FALSE(m.flag_hit) << "no hit as the contact begins";
  // The same wall at the same tick hurts now, so it is the kind of contact call and not the timing
  // that made the difference.
  m.onTriggerStay(wall);
  EXPECT_FLOAT_EQ(m.health, 1000 - piece->power);
}

// A number called "power" on something that is no spell of the hero's deals nothing.
class PoweredThing : public eng::Behaviour {
  ENG_COMPONENT(PoweredThing)
 public:
  float power = 5;
  // Publishing the number as a field named "power" makes it visible to any lookup by field name,
  // which is the mistake the next test would catch.
  void fields(eng::FieldVisitor& v) override { v.field("power", power); }
};
ENG_REGISTER(PoweredThing);

TEST_F(MonsterDamage, TheDamageIsTheSpellsOwnPowerNotAnyFieldOfThatName) {
  auto& m = Goblin();
  auto copy = [&](const char* name, bool spell) -> eng::Object& {
    eng::Object& o = scene().create(name);
    o.setTag("Effect");
    o.setPosition({100, 100, 0});
    // Its 5 comes before the spell's 2, so taking the first "power" found on the object would
    // leave 45 health and not the expected 48.
    o.add<PoweredThing>();  // first on the object
    if (spell) o.add<SpellStandIn>().standFor(game::SpellEffect::kBurn, 2);
    return o;
  };
  m.onTriggerBegin(copy("fire1(Clone)", true));
  EXPECT_FLOAT_EQ(m.health, 48);
  // This copy has a spell's name and a power field but no spell component, so health must stay at
  // 48; counting the field would make it 43.
  m.onTriggerBegin(copy("fire2(Clone)", false));
  EXPECT_FLOAT_EQ(m.health, 48);
  EXPECT_TRUE(m.flag_hit) << "a hit all the same";
}

TEST_F(MonsterDamage, AHitLowersTheKindsFlagsAndTheEntKeepsItsOwn) {
  struct Case {
    const char* templ;
    bool keeps;
  };
  for (const Case& c :
       {Case{"goblin", false}, Case{"goblin_red", false}, Case{"Orc", false}, Case{"Ent", true}}) {
    SCOPED_TRACE(c.templ);
    eng::Object& o = g.spawn(c.templ, {-10, -3, 0});
    frames(1);
    // The shared base class gives access to the flags of all four kinds, so one loop can serve
    // them.
    auto* m = o.get<game::GroundMonster>();
    m->health = 50;
    // All six flags are raised first, since a flag that was already down could show neither that a
    // hit lowers it nor that the Ent keeps it.
    for (bool* f : {&m->flag_idle, &m->flag_attack, &m->flag_attack_did, &m->flag_walk,
                    &m->flag_find, &m->flag_follow})
      *f = true;
    m->onTriggerBegin(Spell("fire1", 1));
    EXPECT_TRUE(m->flag_hit);
    for (bool f : {m->flag_idle, m->flag_attack, m->flag_attack_did, m->flag_walk, m->flag_find,
                   m->flag_follow})
      EXPECT_EQ(f, c.keeps);
    scene().remove(o);
    frames(1);
  }
}

TEST_F(MonsterDamage, TheRedGoblinKeepsItsDashThroughAHit) {
  auto& m = Spawn<game::Monster_Goblin_Red>("goblin_red", -10);
  m.health = 50;
  // The dash is set by hand with no frame before the hit, so a change seen right after it could
  // come only from the handler.
  m.flag_dash = true;
  m.speed_dash = 2;
  m.onTriggerBegin(Spell("fire1", 1));
  EXPECT_TRUE(m.flag_dash);
  EXPECT_FLOAT_EQ(m.speed_dash, 2);
  frames(1);  // the mark step sees the dash
  EXPECT_TRUE(m.flag_exc) << "its alert mark stays";
}

TEST_F(MonsterDamage, IceSlowsByTheKindsTable) {
  struct Case {
    const char* templ;
    const char* spell;
    float time, speed;
  };
  // The goblin goes through all three ices and every other kind through one of them. The speed is
  // a factor on the monster's pace, with 1 meaning no slow, so the blizzard's 0.1 is the
  // strongest.
  const Case cases[] = {{"goblin", "ice1", 2, 0.7f},     {"goblin", "ice2", 3, 0.5f},
                        {"goblin", "blizzard", 5, 0.1f}, {"goblin_red", "ice2", 3, 0.5f},
                        {"Orc", "blizzard", 5, 0.1f},    {"Ent", "ice1", 2, 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.templ) + " " + c.spell);
    eng::Object& o = g.spawn(c.templ, {-10, -3, 0});
    frames(1);
    auto* m = o.get<game::GroundMonster>();
    m->onTriggerBegin(Spell(c.spell, 0.5f));
    EXPECT_TRUE(m->flag_ice);
    EXPECT_FLOAT_EQ(m->time_ice_max, c.time);
    EXPECT_FLOAT_EQ(m->speed_ice, c.speed);
    scene().remove(o);
    frames(1);
  }
}

TEST_F(MonsterDamage, ALaterIceRenewsTheSlowWithoutRestartingItsClock) {
  auto& m = Goblin();
  m.onTriggerBegin(Spell("blizzard", 1));
  frames(90);  // 1.5 s into the blizzard's 5 s
  EXPECT_NEAR(m.time_ice, 1.5f, 0.02f);
  // The second ice replaces both the factor and the limit, here making the slow weaker and
  // shorter, but leaves the elapsed time alone.
  m.onTriggerBegin(Spell("ice1", 1));
  EXPECT_FLOAT_EQ(m.speed_ice, 0.7f) << "the latest ice wins, not the strongest";
  EXPECT_FLOAT_EQ(m.time_ice_max, 2);
  EXPECT_NEAR(m.time_ice, 1.5f, 0.02f) << "the clock runs on";
  frames(27);  // 0.45 s more: still slowed
  EXPECT_TRUE(m.flag_ice);
  // In all 90 + 27 + 6 = 123 frames have run, or 2.05 s, just past the new limit of 2 s; the check
  // before stood at 1.95 s. Had the clock restarted with the second ice, the slow would have
  // lasted until 3.5 s.
  frames(6);  // past 2 s in all: the slow is over
  EXPECT_FALSE(m.flag_ice);
  // Ending the slow puts everything back to neutral, the factor to 1 and both times to 0, so the
  // next ice starts a fresh clock.
  EXPECT_FLOAT_EQ(m.speed_ice, 1);
  EXPECT_FLOAT_EQ(m.time_ice, 0);
  EXPECT_FLOAT_EQ(m.time_ice_max, 0);
}

TEST_F(MonsterDamage, WindThrowsTowardTheSpellsFlightAndStandingStillCountsAsLeft) {
  struct Case {
    const char* spell;
    float vx;
    float dir, speed;
  };
  // Only the sign of the speed matters: 0.01 already throws to the right at full strength, while
  // exactly 0 falls on the left side. The strength comes from the kind of spell and not from how
  // fast it flies.
  const Case cases[] = {{"wind1", 8, 1, 1.5f},
                        {"wind1", -8, -1, 1.5f},
                        {"wind2", 0, -1, 3},
                        {"tornado", 0.01f, 1, 4.5f},
                        {"tornado", 0, -1, 4.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.spell) + " at " + std::to_string(c.vx));
    auto& m = Goblin();
    m.onTriggerBegin(Spell(c.spell, 1, c.vx));
    EXPECT_TRUE(m.flag_wind);
    EXPECT_FLOAT_EQ(m.dir_wind, c.dir);
    EXPECT_FLOAT_EQ(m.speed_wind, c.speed);
    EXPECT_FLOAT_EQ(m.health, 49);
    scene().remove(m.object());
    frames(1);
  }
}

TEST_F(MonsterDamage, ATornadoPassesAMonsterInTheAirButABoltStillHits) {
  auto& m = Goblin();
  // This first throw puts the goblin in the air, which is the state the tornado below has to
  // respect. It costs 1, leaving 49.
  m.onTriggerBegin(Spell("wind1", 1, 8));
  const int texts = DamageTexts();
  m.onTriggerBegin(Spell("tornado", 4, -8));
  EXPECT_FLOAT_EQ(m.health, 49) << "no damage";
  EXPECT_EQ(DamageTexts(), texts) << "no number";
  EXPECT_FLOAT_EQ(m.speed_wind, 1.5f);
  EXPECT_FLOAT_EQ(m.dir_wind, 1);
  // A bolt is not held back by the throw under way: it takes its 2, leaving 47, and replaces both
  // direction and strength.
  m.onTriggerBegin(Spell("wind2", 2, -8));
  EXPECT_FLOAT_EQ(m.health, 47);
  EXPECT_FLOAT_EQ(m.speed_wind, 3);
  EXPECT_FLOAT_EQ(m.dir_wind, -1);
}

TEST_F(MonsterDamage, TheFinalBeamKillsAnyMonsterWithACritical) {
  for (const char* templ : {"goblin", "Orc", "Ent"}) {
    SCOPED_TRACE(templ);
    eng::Object& o = g.spawn(templ, {-10, -3, 0});
    frames(1);
    auto* m = o.get<game::GroundMonster>();
    m->health = 1e5f;
    // The spell's power is 0 and the health is huge, so only the beam's own effect, and no
    // subtraction, can bring the health to 0.
    m->onTriggerBegin(Spell("laser", 0));
    EXPECT_FLOAT_EQ(m->health, 0);
    EXPECT_TRUE(m->flag_hit);
    frames(1);
    eng::Object* txt = nullptr;
    // Numbers already being removed are skipped, so the text read below is this case's and not one
    // from the monster before.
    for (eng::Object* t : scene().objects())
      if (t->name() == "txt_damage(Clone)" && !t->removing()) txt = t;
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->get<eng::WorldText>()->text, "Critical!");
    scene().remove(o);
    scene().remove(*txt);
    frames(1);
  }
}

TEST_F(MonsterDamage, TwoFireWallPiecesInOneStepHitOnceThenTheLockLifts) {
  auto& m = Goblin();
  const eng::Vec3 at = m.object().position();
  for (const char* piece : {"firewall_left", "firewall_center"}) {
    eng::Object& w = Spell(piece, 3);
    // Both pieces are put in the hurting part of their tick, so each could hit in the same step
    // and only the monster's lock keeps the second one out.
    w.get<game::Firewall>()->currentTime_tick = 0.15f;  // inside the last 0.1 s of its 0.2 s
    w.setPosition(at);
  }
  // Here the contact comes from the physics, as the pieces lie on the goblin, so a few frames are
  // allowed for it.
  ASSERT_GT(g.waitFor([&] { return m.health < 50; }, 10), -1);
  // 50 - 3 = 47; without the lock the second piece would have made it 44 at once.
  EXPECT_FLOAT_EQ(m.health, 47) << "one hit for the two pieces";
  EXPECT_TRUE(m.flag_in_firewall);
  frames(6);  // 0.1 s: locked
  EXPECT_FLOAT_EQ(m.health, 47);
  // The 6 frames above are shorter than the lock's 9. Up to 12 more bring the total to 18 frames,
  // or 0.3 s, enough for the lock to lift and a piece to hurt again.
  ASSERT_GT(g.waitFor([&] { return m.health < 47; }, 12), -1) << "hurts again after 0.15 s";
  EXPECT_FLOAT_EQ(m.health, 44);
}

TEST_F(MonsterDamage, AFireWallHurtsOnlyInTheLastTenthOfItsTick) {
  struct Case {
    float tick;
    bool hurts;
  };
  // With a tick of 0.2 s the hurting part begins after 0.1 s, and the limit itself is outside it:
  // 0.1 does nothing, 0.11 hurts, and so does the full 0.2.
  for (Case c : {Case{0.05f, false}, Case{0.1f, false}, Case{0.11f, true}, Case{0.2f, true}}) {
    SCOPED_TRACE(c.tick);
    auto& m = Goblin();
    eng::Object& w = Spell("firewall_right", 3);
    w.get<game::Firewall>()->currentTime_tick = c.tick;
    m.onTriggerStay(w);
    EXPECT_EQ(m.health < 50, c.hurts);
    // The lock goes up only with a hit that counts. A touch in the harmless part must leave it
    // down, or it would hold off the hit that follows.
    EXPECT_EQ(m.flag_in_firewall, c.hurts);
    scene().remove(m.object());
    frames(1);
  }
}

}  // namespace

}  // namespace monster_test
