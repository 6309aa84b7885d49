// The hero's damage, hit reaction, invincibility, death, regeneration and door use.
#include <cmath>

#include "PlayerTestKit.h"
#include "engine/core/Registry.h"

namespace hero_test {

class HeroDamageTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    Hero();
  }
  /// An object overlapping the hero, tagged as a monster's attack object, with `power`.
  eng::Object& Overlapping(const char* tag = "Monster_Effect") {
    eng::Object& o = scene().create("attack");
    o.setTag(tag);
    o.setLayer(eng::LayerMatrix::layer("MonsterEffect"));
    o.setPosition(heroObj->position());
    auto& c = o.add<eng::Collider>();
    c.size = {0.6f, 0.6f};
    c.trigger = true;
    return o;
  }
  /// A monster attack object (a blow, or a spike) overlapping the hero, its damage `power`.
  eng::Object& Attack(float power, bool spike = false, const char* tag = "Monster_Effect") {
    eng::Object& o = Overlapping(tag);
    (spike ? static_cast<TestBlow&>(o.add<TestSpike>()) : o.add<TestBlow>()).power = power;
    return o;
  }
  void Hit(float power) {
    Attack(power);
    ASSERT_GT(sb->until([&] { return p->hit(); }, 30), 0);
  }
};

TEST_F(HeroDamageTest, AnAttackObjectHurtsAndStartsTheHitReaction) {
  Attack(2.5f);
  ASSERT_GT(sb->until([&] { return p->hit(); }, 30), 0);
  EXPECT_TRUE(p->isInvincible);
  EXPECT_TRUE(anim->getBool("isHit"));
  EXPECT_FLOAT_EQ(p->health, 7.5f);
  frames(1);
  EXPECT_EQ(anim->stateName(), "Mage_Hit");
}

TEST_F(HeroDamageTest, EveryAttackOfTheMonstersHurtsThingsThatAreNoAttackAndOtherTagsDoNot) {
  // Each of the monsters' and the boss's attack templates, a copy at the hero.
  const char* templates[] = {"MonsterAttack_Melee",       "MonsterAttack_Melee_Ent",
                             "MonsterAttack_Melee_Boss1", "MonsterAttackSpike",
                             "MonsterAttackImpFire",      "MonsterAttackBossBlade",
                             "MonsterAttackBossFire",     "MonsterAttackBossLightning"};
  for (const char* t : templates) {
    SCOPED_TRACE(t);
    p->health = 10;
    eng::Object& a = sb->spawn(t, heroObj->position());
    game::MonsterBlow* blow = a.get<game::MonsterBlow>();
    ASSERT_NE(blow, nullptr);
    blow->power = 1;
    const eng::ObjectRef attack(&a);  // some blows go by themselves once they land
    ASSERT_GT(sb->until([&] { return p->hit(); }, 30), 0);
    EXPECT_FLOAT_EQ(p->health, 9);
    if (eng::Object* left = attack.get(); left && !left->removing()) scene().remove(*left);
    ASSERT_GT(sb->until([&] { return !p->hit(); }), 0);
    p->TurnOffInvincible();
    frames(40);  // back on the ground after a spike's throw
  }
  p->health = 10;
  Overlapping().add<TestPowered>().power = 1;  // a power, but no attack object
  Attack(1, false, "Monster");                 // not an attack object's tag
  frames(20);
  EXPECT_FALSE(p->hit());
  EXPECT_FLOAT_EQ(p->health, 10);
}

TEST_F(HeroDamageTest, TwoAttackObjectsInOneStepHurtOnce) {
  Attack(3);
  Attack(5);
  ASSERT_GT(sb->until([&] { return p->hit(); }, 30), 0);
  EXPECT_TRUE(p->health == 7 || p->health == 5) << p->health;
  frames(20);
  EXPECT_TRUE(p->health == 7 || p->health == 5) << p->health;
}

TEST_F(HeroDamageTest, PowerZeroNeitherHurtsNorStartsAHit) {
  Attack(0);
  Attack(-1);
  frames(20);
  EXPECT_FALSE(p->hit());
  EXPECT_FALSE(p->isInvincible);
  EXPECT_FALSE(anim->getBool("isHit"));
  EXPECT_FLOAT_EQ(p->health, 10);
}

// The hero's own cue sounds on the blow that hurts him, and for nothing that does not.
TEST_F(HeroDamageTest, AHurtingBlowRaisesTheHerosHitCueAndNothingElseDoes) {
  using game::Cue;
  Attack(0);
  Attack(0, /*spike*/ true);
  Attack(2, false, "Monster");
  Overlapping().add<TestPowered>().power = 2;
  frames(20);
  EXPECT_FALSE(State().raised(Cue::audio_player_hit));

  Hit(2);
  EXPECT_TRUE(State().raised(Cue::audio_player_hit));
  EXPECT_FALSE(State().raised(Cue::audio_core_hit));
  State().lower(Cue::audio_player_hit);
  ASSERT_GT(sb->until([&] { return !p->hit(); }), 0);
  ASSERT_TRUE(p->isInvincible);
  Attack(2);  // while he blinks
  frames(20);
  EXPECT_FLOAT_EQ(p->health, 8);
  EXPECT_FALSE(State().raised(Cue::audio_player_hit));
}

TEST_F(HeroDamageTest, ASpikeThrowsTheHeroUpEvenWithPowerZero) {
  Attack(0, /*spike*/ true);
  ASSERT_GT(sb->until([&] { return body->velocity().y > 1; }, 30), 0);
  EXPECT_NEAR(body->velocity().y, 20 / body->mass, 0.01f);
  EXPECT_FALSE(p->hit());
  EXPECT_FLOAT_EQ(p->health, 10);
}

TEST_F(HeroDamageTest, TheHeroDiesOnlyAtTheEndOfTheHitAnimation) {
  p->health = 1;
  p->healthRegen = 1;
  Hit(3);
  EXPECT_FLOAT_EQ(p->health, -2);  // no lower bound
  EXPECT_FALSE(p->isDeath);
  int frame = 0;
  for (;; ++frame) {
    ASSERT_LT(frame, 120);
    const bool over = anim->isState("Mage_Hit") && anim->normalizedTime() >= 1.0f;
    frames(1);
    if (!over) {
      ASSERT_FALSE(p->isDeath);
      ASSERT_TRUE(p->hit());
      continue;
    }
    break;
  }
  EXPECT_NEAR(frame, 31, 2);  // a 0.5 s hit clip
  EXPECT_TRUE(p->isDeath);
  EXPECT_FALSE(p->hit());
  EXPECT_TRUE(anim->getBool("isDeath"));
  EXPECT_FALSE(anim->getBool("isHit"));
  EXPECT_TRUE(p->isActive);
  frames(1);
  EXPECT_EQ(anim->stateName(), "Mage_Death");
  const int dying = sb->until([&] { return !heroObj->activeSelf(); });
  EXPECT_NEAR(dying, 49, 2);  // a 0.8 s death clip
  EXPECT_FALSE(p->isActive);
  EXPECT_FLOAT_EQ(p->health, -2);  // nothing regenerated
}

TEST_F(HeroDamageTest, HealthExactlyZeroAfterTheHitIsDeath) {
  p->health = 2;
  Hit(2);
  ASSERT_GT(sb->until([&] { return !p->hit(); }), 0);
  EXPECT_TRUE(p->isDeath);
  EXPECT_FLOAT_EQ(p->health, 0);
}

TEST_F(HeroDamageTest, DuringTheHitTheHeroCannotMove) {
  p->key_right = true;
  Hit(1);
  frames(10);  // the slide stops on the ground's friction
  const float x = heroObj->position().x;
  frames(10);
  EXPECT_NEAR(heroObj->position().x, x, 0.01f);
  ASSERT_GT(sb->until([&] { return !p->hit(); }), 0);
  frames(20);
  EXPECT_GT(heroObj->position().x, x + 0.5f);
}

TEST_F(HeroDamageTest, ARetryClearsTheLeftoverAnimationFlags) {
  p->health = 1;
  Hit(2);
  ASSERT_GT(sb->until([&] { return !heroObj->activeSelf(); }), 0);
  // What the round controller's retry does.
  p->health = p->healthMax;
  p->isInvincible = p->isDeath = false;
  p->isActive = true;
  heroObj->setActive(true);
  frames(2);
  EXPECT_FALSE(anim->getBool("isDeath"));
  EXPECT_EQ(anim->stateName(), "Mage_Idle");
  p->key_left = true;
  frames(20);
  EXPECT_LT(heroObj->position().x, -0.5f);
}

TEST_F(HeroDamageTest, InvincibleFromTheHitUntilThreeSecondsAfterItsEndBlinking) {
  Hit(1);
  ASSERT_GT(sb->until([&] { return !p->hit(); }), 0);
  EXPECT_TRUE(p->isInvincible);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
  // Blinking: the alpha moves by 0.01 a frame between 0.5 and 1.
  std::vector<float> alpha{sprite->color.a};
  eng::Object& late = Attack(4);  // lost, not deferred
  int n = sb->until([&] {
    alpha.push_back(sprite->color.a);
    return !p->isInvincible;
  });
  EXPECT_NEAR(n, 180, 1);
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
  EXPECT_EQ(sprite->color.r, 1);
  alpha.pop_back();  // the frame that turned it off
  bool fell = false;
  for (std::size_t i = 1; i < alpha.size(); ++i) {
    const float step = alpha[i] - alpha[i - 1];
    ASSERT_NEAR(std::fabs(step), 0.01f, 1e-4f) << "frame " << i;
    ASSERT_GE(alpha[i], 0.5f - 1e-4f);
    ASSERT_LE(alpha[i], 1.01f + 1e-4f);
    if (step < 0) fell = true;
  }
  EXPECT_TRUE(fell);
  EXPECT_NEAR(alpha[1], 0.51f, 1e-5f);
  EXPECT_FLOAT_EQ(p->health, 9);  // the late object did nothing
  scene().remove(late);
  frames(1);
  Hit(2);
  EXPECT_FLOAT_EQ(p->health, 7);
}

TEST_F(HeroDamageTest, TurnOffInvincibleIsCallableByName) {
  p->isInvincible = true;
  sprite->color = {1, 1, 1, 0.7f};
  EXPECT_TRUE(eng::Registry::instance().invoke(*p, "TurnOffInvincible"));
  EXPECT_FALSE(p->isInvincible);
  EXPECT_EQ(sprite->color, (eng::Color{1, 1, 1, 1}));
}

// --- regeneration --------------------------------------------------------------------------

class HeroRegenTest : public HeroDamageTest {
 protected:
  /// One call of Regeneration with a frame of `dt` seconds.
  void Tick(float dt) {
    scene().clock().frameTime = dt;
    p->Regeneration();
  }
};

TEST_F(HeroRegenTest, ATickStopsExactlyAtTheLimit) {
  p->healthRegen = 0.1f;
  p->health = p->healthMax - 0.05f;
  p->manaRegen = 3;
  p->mana = 8.5f;
  Tick(0.5f);
  EXPECT_FLOAT_EQ(p->health, p->healthMax - 0.05f);
  Tick(0.5f);
  EXPECT_EQ(p->health, p->healthMax);
  EXPECT_EQ(p->mana, p->manaMax);
}

TEST_F(HeroRegenTest, TheTimerDropsWhatWentPastTheSecond) {
  p->health = 5;
  p->healthRegen = 1;
  for (int i = 0; i < 7; ++i) Tick(0.3f);
  // Ticks at 1.2 s (timer back to 0) and then at 2.4 s: one tick by the seventh frame
  // (keeping the 0.2 s past the first would have given a second one at 2.1 s).
  EXPECT_FLOAT_EQ(p->health, 6);
  Tick(0.3f);
  EXPECT_FLOAT_EQ(p->health, 7);
}

TEST_F(HeroRegenTest, NothingRegeneratesWhileHealthIsZeroOrBelow) {
  p->health = 0;
  p->healthRegen = 1;
  p->mana = 2;
  p->manaRegen = 1;
  for (int i = 0; i < 10; ++i) Tick(0.5f);
  EXPECT_FLOAT_EQ(p->health, 0);
  EXPECT_FLOAT_EQ(p->mana, 2);
  // The timer stays at 0: a hero brought back needs a whole second for its first tick.
  p->health = 1;
  Tick(0.9f);
  EXPECT_FLOAT_EQ(p->health, 1);
  Tick(0.1f);
  EXPECT_FLOAT_EQ(p->health, 2);
  EXPECT_FLOAT_EQ(p->mana, 3);
}

TEST_F(HeroRegenTest, HealthAtZeroOrBelowResetsTheTimer) {
  p->health = 5;
  p->healthRegen = 1;
  Tick(0.9f);
  p->health = 0;  // a hit took it all
  Tick(0.1f);
  p->health = 5;  // a retry
  Tick(0.2f);
  EXPECT_FLOAT_EQ(p->health, 5);
  Tick(0.8f);
  EXPECT_FLOAT_EQ(p->health, 6);
}

TEST_F(HeroRegenTest, RunsOnceASecondInTheFrameStepButNotInThePause) {
  p->health = 5;
  p->healthRegen = 1;
  frames(61);
  EXPECT_FLOAT_EQ(p->health, 6);
  Manager(game::GameManager::kPhaseReady);
  frames(200);
  EXPECT_FLOAT_EQ(p->health, 6);
  State().current_phase = game::GameManager::kPhaseDefence;
  frames(61);
  EXPECT_FLOAT_EQ(p->health, 7);
}

// --- door ----------------------------------------------------------------------------------

TEST_F(HeroDamageTest, ADoorZoneGivesItsDestinationAndOpenDoorGoesThere) {
  eng::Object& door = scene().create("Door");
  door.setTag("Door");
  door.setLayer(eng::LayerMatrix::layer("Door"));
  door.setPosition(heroObj->position());
  auto& c = door.add<eng::Collider>();
  c.size = {1, 2};
  c.trigger = true;
  auto& d = door.add<TestDoor>();
  d.movePosition_x = 5;
  d.movePosition_y = 2.5f;
  frames(5);
  EXPECT_EQ(p->doorDestination(), (eng::Vec2{5, 2.5f}));
  door.setPosition({-10, 0.5f, 0});  // left behind: the destination stays
  frames(5);
  EXPECT_EQ(p->doorDestination(), (eng::Vec2{5, 2.5f}));
  body->setVelocity({3, 1});
  p->OpenDoor();
  EXPECT_EQ(body->velocity(), (eng::Vec2{0, 0}));
  EXPECT_EQ(heroObj->position(), (eng::Vec3{5, 2.5f, 0}));
}

}  // namespace hero_test
