// The hero's frame step, Move and physics step: facing, drive, damping, the pause,
// jumps, landing through the feet probe only, and the one-way floating platforms.
#include "PlayerTestKit.h"
#include "engine/assets/DataError.h"
#include "engine/core/Registry.h"

namespace hero_test {

// The kit's stand-ins, registered once for the whole test program.
ENG_REGISTER(TestBolt);
ENG_REGISTER(TestPowered);
ENG_REGISTER(TestFirewall);
ENG_REGISTER(TestBlizzard);
ENG_REGISTER(TestTornado);
ENG_REGISTER(TestBlow);
ENG_REGISTER(TestSpike);
ENG_REGISTER(TestDoor);
ENG_REGISTER(QuietManager);
ENG_REGISTER(ContactLog);

namespace {
constexpr int kHero = 3, kFloating = 10;
}

TEST_F(HeroTest, StandsOnTheGroundWithItsCapsuleBottomAtTheFeet) {
  Hero(0, 1.5f);
  frames(60);
  EXPECT_NEAR(heroObj->position().y, kRestY, 0.01f);
  EXPECT_NEAR(body->velocity().y, 0, 1e-3f);
  EXPECT_EQ(anim->stateName(), "Mage_Idle");
  EXPECT_EQ(p->jumpsLeft(), 1);
  EXPECT_FALSE(p->jumping());
}

TEST_F(HeroTest, RightKeyDrivesRightAndFacesRight) {
  Hero();
  sprite->flipX = true;
  p->key_right = true;
  frames(30);
  EXPECT_GT(body->velocity().x, 3.0f);
  EXPECT_LE(body->velocity().x, p->maxSpeed + 1e-4f);
  EXPECT_FALSE(sprite->flipX);
  EXPECT_TRUE(anim->getBool("isWalking"));
  EXPECT_EQ(anim->stateName(), "Mage_Walk");
}

TEST_F(HeroTest, BothDirectionKeysGoLeftAndFaceLeft) {
  Hero();
  p->key_left = p->key_right = true;
  frames(30);
  EXPECT_LT(body->velocity().x, -3.0f);
  EXPECT_GE(body->velocity().x, -p->maxSpeed - 1e-4f);
  EXPECT_LT(heroObj->position().x, -0.5f);
  EXPECT_TRUE(sprite->flipX);
}

TEST_F(HeroTest, SpeedIsCappedAtMaxSpeedAndRunningUsesTheRunParameter) {
  Hero();
  p->isRun = true;
  p->maxSpeed *= 1.5f;
  anim->setBool("isWalking", true);  // left over from before the speed upgrade
  p->key_right = true;
  float fastest = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    fastest = std::max(fastest, body->velocity().x);
  }
  EXPECT_LE(fastest, p->maxSpeed + 1e-4f);
  EXPECT_GT(fastest, 5.0f);
  EXPECT_TRUE(anim->getBool("isRunning"));
  EXPECT_FALSE(anim->getBool("isWalking"));
  EXPECT_EQ(anim->stateName(), "Mage_Run");
}

TEST_F(HeroTest, ReleasingBothKeysDampsToATenthEachFrameAlsoInTheAir) {
  Hero();
  body->setVelocity({4, 6});
  p->Move();
  EXPECT_NEAR(body->velocity().x, 0.4f, 1e-5f);
  EXPECT_NEAR(body->velocity().y, 6, 1e-5f);
  p->Move();
  EXPECT_NEAR(body->velocity().x, 0.04f, 1e-5f);
}

TEST_F(HeroTest, ReadyPhaseFreezesTheHeroAndDampsToATenthEachFrame) {
  Hero();
  Manager(game::GameManager::kPhaseReady);
  p->key_left = true;
  p->key_jump = true;
  p->key_bAttack = true;
  body->setVelocity({5, 2});
  p->frame();
  EXPECT_NEAR(body->velocity().x, 0.5f, 1e-5f);
  EXPECT_NEAR(body->velocity().y, 2, 1e-5f);
  p->frame();
  EXPECT_NEAR(body->velocity().x, 0.05f, 1e-5f);
  // Nothing of the hero ran: no facing, no jump, no attack.
  EXPECT_FALSE(sprite->flipX);
  EXPECT_TRUE(p->key_jump);
  EXPECT_FALSE(p->isAttack);
  // Nor does the drive: the hero stays where it is.
  body->setVelocity({0, 0});
  const float x = heroObj->position().x;
  frames(30);
  EXPECT_NEAR(heroObj->position().x, x, 1e-3f);
}

TEST_F(HeroTest, TheReturnQuestionPausesToo) {
  Hero();
  State().flag_home = true;  // no round controller at all in this scene
  p->key_right = true;
  frames(30);
  EXPECT_NEAR(heroObj->position().x, 0, 1e-3f);
  State().flag_home = false;
  frames(30);
  EXPECT_GT(heroObj->position().x, 0.5f);
}

TEST_F(HeroTest, DefencePhaseDoesNotPause) {
  Hero();
  Manager(game::GameManager::kPhaseDefence);
  p->key_right = true;
  frames(30);
  EXPECT_GT(heroObj->position().x, 0.5f);
}

TEST_F(HeroTest, JumpSpendsTheJumpRaisesTheCueAndSwitchesFloatingPlatformsOff) {
  Hero();
  p->key_jump = true;
  frames(1);
  EXPECT_FALSE(p->key_jump);
  EXPECT_TRUE(p->jumping());
  EXPECT_EQ(p->jumpsLeft(), 0);
  EXPECT_TRUE(State().raised(game::Cue::audio_player_jump));
  EXPECT_FALSE(eng::LayerMatrix::collides(kHero, kFloating));
  EXPECT_TRUE(anim->getBool("isJumping"));
  EXPECT_EQ(anim->getInt("JumpState"), 1);
  EXPECT_EQ(anim->stateName(), "Mage_JumpUp");
  // Up, then down: falling shows as JumpState 3, landing puts everything back.
  ASSERT_GT(sb->until([&] { return body->velocity().y < -1; }), 0);
  EXPECT_EQ(anim->getInt("JumpState"), 3);
  frames(1);
  EXPECT_EQ(anim->stateName(), "Mage_Fall");
  ASSERT_GT(sb->until([&] { return !p->jumping(); }), 0);
  EXPECT_EQ(p->jumpsLeft(), 1);
  EXPECT_EQ(anim->getInt("JumpState"), 0);
  EXPECT_FALSE(anim->getBool("isJumping"));
  frames(1);
  EXPECT_EQ(anim->stateName(), "Mage_Idle");
}

TEST_F(HeroTest, JumpIsAboutThreeUnitsHighAndLastsAboutSevenTenths) {
  Hero();
  frames(5);
  const float y0 = heroObj->position().y;
  float top = y0;
  p->key_jump = true;
  const int n = sb->until([&] {
    top = std::max(top, heroObj->position().y);
    return !p->jumping();
  });
  EXPECT_NEAR(top - y0, 2.9f, 0.2f);
  EXPECT_NEAR(n / 60.0f, 0.7f, 0.1f);
}

TEST_F(HeroTest, JumpRequestedInTheAirWithNoJumpLeftFiresRightAfterLanding) {
  Hero();
  p->key_jump = true;
  frames(10);
  ASSERT_TRUE(p->jumping());
  ASSERT_EQ(p->jumpsLeft(), 0);
  p->key_jump = true;  // asked again in the air: nothing now
  State().lower(game::Cue::audio_player_jump);
  frames(5);
  EXPECT_TRUE(p->key_jump);
  EXPECT_FALSE(State().raised(game::Cue::audio_player_jump));
  // The landing restores the jump in a physics step; the next frame spends it.
  ASSERT_GT(sb->until([&] { return !p->key_jump; }), 0);
  EXPECT_TRUE(p->jumping());
  EXPECT_EQ(p->jumpsLeft(), 0);
  EXPECT_TRUE(State().raised(game::Cue::audio_player_jump));
  EXPECT_GT(body->velocity().y, 5);
}

TEST_F(HeroTest, TheJumpImpulseAddsToTheVerticalVelocity) {
  Hero();
  body->setVelocity({0, -4});
  p->key_jump = true;
  p->Move();
  EXPECT_NEAR(body->velocity().y, -4 + p->jumpSpeed / body->mass, 1e-4f);
}

TEST_F(HeroTest, WalkingOffAnEdgeKeepsTheJumpForTheAir) {
  Platform("Ledge", -20, 1, 3);
  Hero(0, 3 + kRestY);
  p->key_right = true;
  // Off the ledge and falling, without a jump.
  ASSERT_GT(sb->until([&] { return heroObj->position().y < 2.5f; }), 0);
  EXPECT_FALSE(p->jumping());
  EXPECT_EQ(p->jumpsLeft(), 1);
  EXPECT_EQ(anim->getInt("JumpState"), 0);
  const float vy = body->velocity().y;
  ASSERT_LT(vy, -1);
  p->key_jump = true;
  p->Move();
  EXPECT_NEAR(body->velocity().y, vy + p->jumpSpeed / body->mass, 1e-4f);
  EXPECT_EQ(p->jumpsLeft(), 0);
  EXPECT_TRUE(p->jumping());
}

TEST_F(HeroTest, TouchingAWallSideOnInTheAirGrantsNothing) {
  eng::Object& wall = Platform("Wall", 0.6f, 1.6f, 10, 10);
  auto& log = wall.add<ContactLog>();
  Hero();
  p->key_jump = true;
  frames(3);
  p->key_right = true;
  ASSERT_GT(sb->until([&] {
    for (auto& n : log.began)
      if (n == "Player") return true;
    return false;
  }),
            0);
  EXPECT_GT(heroObj->position().y, kRestY + 0.5f);  // in the air
  EXPECT_TRUE(p->jumping());
  EXPECT_EQ(p->jumpsLeft(), 0);
  // Sliding down the wall onto the ground is a landing.
  ASSERT_GT(sb->until([&] { return !p->jumping(); }), 0);
  EXPECT_EQ(p->jumpsLeft(), 1);
  EXPECT_NEAR(heroObj->position().y, kRestY, 0.02f);
}

TEST_F(HeroTest, JumpsUpThroughAFloatingPlatformAndLandsOnIt) {
  Platform("Floating", -2, 2, 2, 0.5f, "PlatformFloating");
  Hero();
  p->key_jump = true;
  bool offWhileRising = false;
  frames(1);
  offWhileRising = !eng::LayerMatrix::collides(kHero, kFloating);
  EXPECT_TRUE(offWhileRising);
  ASSERT_GT(sb->until([&] { return !p->jumping(); }), 0);
  EXPECT_TRUE(eng::LayerMatrix::collides(kHero, kFloating));
  frames(30);
  EXPECT_NEAR(heroObj->position().y, 2 + kRestY, 0.02f);
  EXPECT_EQ(p->jumpsLeft(), 1);
}

TEST_F(HeroTest, ALandingBeforeTheProbesClearKeepsFloatingPlatformsOff) {
  // A hop lower than the feet probe's reach below the soles: falling, the probe always finds
  // the ground, so the pair stays switched off after the landing, until a later jump's fall
  // with both probes clear.
  Hero();
  p->jumpSpeed = 3;
  p->key_jump = true;
  ASSERT_GT(sb->until([&] { return !p->jumping(); }), 0);
  EXPECT_FALSE(eng::LayerMatrix::collides(kHero, kFloating));
  frames(10);
  EXPECT_FALSE(eng::LayerMatrix::collides(kHero, kFloating));
  p->jumpSpeed = 17;
  p->key_jump = true;
  ASSERT_GT(sb->until([&] { return body->velocity().y < -1; }), 0);
  EXPECT_TRUE(eng::LayerMatrix::collides(kHero, kFloating));
}

TEST_F(HeroTest, AJumpThatEndsWithAFloatingPlatformAroundTheHeadFallsBackThroughIt) {
  // The jump's top puts the platform across the hero's chest and head, above the reach of the
  // feet and waist probes: the platform must stay open until he is clear of it, or it closes
  // round him and holds him in the air.
  const float apex = kRestY + 2.9f;
  Platform("Floating", -2, 2, apex + 0.7f, 0.5f, "PlatformFloating");
  Hero();
  frames(5);
  p->key_jump = true;
  frames(150);
  EXPECT_FALSE(p->jumping());
  EXPECT_NEAR(heroObj->position().y, kRestY, 0.05f);
  EXPECT_EQ(p->jumpsLeft(), 1);
}

TEST_F(HeroTest, TheHeroTemplateNamesTheStatesItWaitsOn) {
  std::vector<std::string> states;
  game::Player().usedAnimStates(states);
  EXPECT_EQ(states, (std::vector<std::string>{"Mage_Attack", "Mage_WalkAttack", "Mage_RunAttack",
                                              "Mage_Hit", "Mage_Death"}));
  // A graph without the hit state is refused when the template loads.
  sb->assets.provide("anim/NoHit.json", R"({"name": "NoHit",
      "parameters": {"isWalking": false, "isRunning": false, "isJumping": false,
                     "isDeath": false, "isHit": false, "isAttack": false, "JumpState": 0},
      "states": [
      {"name": "Mage_Attack"}, {"name": "Mage_WalkAttack"}, {"name": "Mage_RunAttack"},
      {"name": "Mage_Death"}]})");
  sb->assets.provide("templates/BadHero.json", R"({"name": "BadHero", "components": [
      {"class": "Body"}, {"class": "Collider"}, {"class": "Sprite"},
      {"class": "Animator", "graph": "NoHit"}, {"class": "Player",
       "fire1": "@fire1", "fire2": "@fire2", "ice1": "@ice1", "ice2": "@ice2",
       "wind1": "@wind1", "wind2": "@wind2", "firewall1": "@firewall_left",
       "firewall2": "@firewall_center", "firewall3": "@firewall_right",
       "blizzard": "@blizzard_generator", "tornado": "@tornado", "final": "@laser"}]})");
  try {
    sb->assets.templ("BadHero");
    ADD_FAILURE() << "a graph without Mage_Hit was taken";
  } catch (const eng::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("Mage_Hit"), std::string::npos) << e.what();
  }
}

}  // namespace hero_test
