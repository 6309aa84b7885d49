// The hero's attack cycle: start checks in order, the cost paid at the start,
// the release at half of the attack animation, the end at its end or on a "Jump" press.
#include "PlayerTestKit.h"

namespace hero_test {

namespace {
// An attack shows in one of three animator states, for standing, walking or running. The animator
// gets there a frame after the hero's isAttack flag is set, so the tests watch both.
bool InAttack(const eng::Animator& a) {
  return a.isState("Mage_Attack") || a.isState("Mage_WalkAttack") || a.isState("Mage_RunAttack");
}
// Reads the power a released spell carries. Bolts and wall pieces hold it in HeroSpell and the
// blizzard in its generator, so the object passed in must have one of the two.
float PowerOf(eng::Object& o) {
  if (auto* s = o.get<game::HeroSpell>()) return s->power;
  return o.get<game::BlizzardGenerator>()->power;
}
}  // namespace

// Each test starts with an armed hero at 10 mana. The hero's power is 2, not 1, so a spell whose
// power is multiplied by it differs from the template's own value: a template power of 3 must come
// out as 6.
class HeroAttackTest : public HeroTest {
 protected:
  // The base set-up comes first, then the hero, then the templates; p is written last, once the
  // hero it points to exists.
  void SetUp() override {
    HeroTest::SetUp();
    Hero();
    ArmHero();
    p->power = 2;
  }
  /// Frames until the attack under way has released (at most `limit`); -1 if it does not.
  int UntilReleased(int limit = 120) {
    // A release is seen as growth in the scene's object count, which works for every spell
    // whatever its copies are called. The count is taken at the call, so call this after the
    // attack has started and before it releases; any other object that appears meanwhile would
    // also count.
    const std::size_t before = scene().objects().size();
    return sb->until([&] { return scene().objects().size() > before; }, limit);
  }
  float HeroX() { return heroObj->position().x; }
  float HeroY() { return heroObj->position().y; }
};

TEST_F(HeroAttackTest, CostIsPaidAtTheStartTheBoltLeavesAtHalfAndTheAttackEndsAtTheEnd) {
  p->key_bAttack = true;
  frames(1);
  EXPECT_TRUE(p->isAttack);
  EXPECT_TRUE(anim->getBool("isAttack"));
  EXPECT_FLOAT_EQ(p->mana, 7);  // fire1 costs 3
  p->key_bAttack = false;
  // Released in the first frame that begins with the attack state at half or more.
  int frame = 0;
  // Counts frames from the attack's start and demands an empty scene up to the half, so an early
  // release fails at its exact frame.
  for (;; ++frame) {
    ASSERT_LT(frame, 60);
    // Sampled before the frame runs, because the hero decides on the animator state as it stands
    // when the frame begins. Sampled afterwards, the expected release would be one frame off.
    const bool half = InAttack(*anim) && anim->normalizedTime() >= 0.5f;
    frames(1);
    const auto bolts = Named("test_fire1(Clone)");
    if (!half) {
      ASSERT_TRUE(bolts.empty()) << "released before half, frame " << frame;
      continue;
    }
    ASSERT_EQ(bolts.size(), 1u);
    eng::Object& bolt = *bolts[0];
    // The fire1 template's power of 2 times the hero's 2 gives 4.
    EXPECT_FLOAT_EQ(PowerOf(bolt), 2 * 2.0f);
    EXPECT_NEAR(bolt.position().x, HeroX() + 0.5f, 0.01f);
    EXPECT_NEAR(bolt.position().y, HeroY() + 0.2f, 0.01f);
    EXPECT_NEAR(bolt.get<eng::Body>()->velocity().x, Mage().fireSpeed, 1e-3f);
    EXPECT_TRUE(State().raised(game::Cue::audio_fire));
    EXPECT_TRUE(p->isAttack);  // not over yet
    break;
  }
  // About 0.2 s of a 0.4 s clip: 12 frames after the state began.
  EXPECT_NEAR(frame, 12, 1);
  int rest = 0;
  for (;; ++rest) {
    ASSERT_LT(rest, 60);
    // Same sampling as for the release, now against the clip's end. The count starts at the
    // release, so the second half of the clip gives about 12 frames more.
    const bool over = InAttack(*anim) && anim->normalizedTime() >= 1.0f;
    frames(1);
    if (!over) {
      ASSERT_TRUE(p->isAttack);
      continue;
    }
    EXPECT_FALSE(p->isAttack);
    EXPECT_FALSE(anim->getBool("isAttack"));
    break;
  }
  EXPECT_NEAR(rest, 12, 1);
  // Still one bolt and 7 mana: the second half of the clip neither releases nor charges again.
  EXPECT_EQ(Named("test_fire1(Clone)").size(), 1u);
  EXPECT_FLOAT_EQ(p->mana, 7);
  // The flag drops first; the animator needs one more frame to leave the attack state.
  frames(1);
  EXPECT_EQ(anim->stateName(), "Mage_Idle");
}

// The key stays held throughout, so raising mana from 2.9 to exactly fire1's cost of 3 starts the
// attack in the very next frame and leaves 0.
TEST_F(HeroAttackTest, ManaBelowTheCostStartsNothingManaEqualToItIsEnough) {
  p->mana = 2.9f;
  p->key_bAttack = true;
  frames(5);
  EXPECT_FALSE(p->isAttack);
  EXPECT_FLOAT_EQ(p->mana, 2.9f);
  p->mana = 3;
  frames(1);
  EXPECT_TRUE(p->isAttack);
  EXPECT_FLOAT_EQ(p->mana, 0);
}

TEST_F(HeroAttackTest, TheJumpButtonEndsTheAttackWithoutRefundAndReleasesNothing) {
  p->key_bAttack = true;
  // Three frames are well short of the release at about the twelfth, so the press lands while the
  // bolt is still pending.
  frames(3);
  p->key_bAttack = false;
  ASSERT_TRUE(p->isAttack);
  sb->script.pressButton("Jump");
  frames(1);
  EXPECT_FALSE(p->isAttack);
  EXPECT_FALSE(anim->getBool("isAttack"));
  EXPECT_FLOAT_EQ(p->mana, 7);
  EXPECT_FALSE(p->jumping());  // the input button is not the hero's jump
  // Sixty frames outlast a whole cycle of about 24, so a release that was only delayed would show
  // up here.
  frames(60);
  EXPECT_TRUE(Named("test_fire1(Clone)").empty());
  // The next attack runs its whole cycle as usual.
  p->key_bAttack = true;
  frames(1);
  p->key_bAttack = false;
  ASSERT_GT(UntilReleased(), 0);
  EXPECT_EQ(Named("test_fire1(Clone)").size(), 1u);
  EXPECT_FLOAT_EQ(p->mana, 4);
}

// Cost and spell are chosen at different moments: the start charges for the element held then,
// while the release reads element and level afresh. Mana therefore stays at 10 - 3 = 7, though the
// ice2 bolt that leaves would have cost 6.
TEST_F(HeroAttackTest, AGemTakenBetweenStartAndReleaseReleasesTheNewElementAtTheOldCost) {
  p->key_bAttack = true;
  frames(1);
  p->key_bAttack = false;
  EXPECT_FLOAT_EQ(p->mana, 7);          // fire1's cost
  p->basicAttack = game::Player::kIce;  // what an ice gem does
  p->iceLevel = 2;
  ASSERT_GT(UntilReleased(), 0);
  EXPECT_TRUE(Named("test_fire1(Clone)").empty());
  ASSERT_EQ(Named("test_ice2(Clone)").size(), 1u);
  EXPECT_FLOAT_EQ(p->mana, 7);
  EXPECT_TRUE(State().raised(game::Cue::audio_ice_area));  // the level-2 ice bolt's cue
  EXPECT_FALSE(State().raised(game::Cue::audio_ice));
  EXPECT_NEAR(Named("test_ice2(Clone)")[0]->get<eng::Body>()->velocity().x, Mage().iceSpeed, 1e-3f);
}

// Each row gives the template's own cost and power. The hero's power doubles the latter, so ice2
// costs 6, leaving 4 of 10 mana, and its bolt carries 3 * 2 = 6.
TEST_F(HeroAttackTest, EachElementAndLevelCastsItsBoltWithItsCue) {
  struct Case {
    int element, level;
    const char* copy;
    game::Cue cue;
    float cost, power;
  };
  const Case cases[] = {
      {0, 1, "test_fire1(Clone)", game::Cue::audio_fire, 3, 2},
      {0, 2, "test_fire2(Clone)", game::Cue::audio_fire, 4, 4},
      {1, 1, "test_ice1(Clone)", game::Cue::audio_ice, 5, 1},
      {1, 2, "test_ice2(Clone)", game::Cue::audio_ice_area, 6, 3},
      {2, 1, "test_wind1(Clone)", game::Cue::audio_wind, 2, 1.5f},
      {2, 7, "test_wind1(Clone)", game::Cue::audio_wind, 2, 1.5f},  // only 2 is 2
      {2, 2, "test_wind2(Clone)", game::Cue::audio_wind, 3, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copy);
    p->basicAttack = c.element;
    // All three levels get the same value, so only basicAttack decides which element is cast.
    p->fireLevel = p->iceLevel = p->windLevel = c.level;
    p->mana = 10;
    // Rows share cues, so one left raised by an earlier row would let a silent cast pass.
    State().lower(c.cue);
    // Copies from earlier rows may still be in the scene, as with wind1, which is cast twice. The
    // test compares with the count before the cast and inspects the last copy as the new one.
    const std::size_t had = Named(c.copy).size();
    p->key_bAttack = true;
    frames(1);
    p->key_bAttack = false;
    EXPECT_FLOAT_EQ(p->mana, 10 - c.cost);
    ASSERT_GT(UntilReleased(), 0);
    ASSERT_EQ(Named(c.copy).size(), had + 1);
    EXPECT_FLOAT_EQ(PowerOf(*Named(c.copy).back()), c.power * 2);
    EXPECT_TRUE(State().raised(c.cue));
    // The next row can only start its attack once this one is over.
    ASSERT_GT(sb->until([&] { return !p->isAttack; }), 0);
  }
}

// The bolt's speed is the hero's own speed plus fireSpeed, both taken in the facing direction,
// which is why the expected velocity is the negated sum.
TEST_F(HeroAttackTest, ABoltThrownWhileRunningLeftLeavesFasterInTheFacingDirection) {
  p->isRun = true;
  p->maxSpeed = 5;
  p->key_left = true;
  frames(30);
  ASSERT_TRUE(sprite->flipX);
  p->key_bAttack = true;
  frames(1);
  p->key_bAttack = false;
  EXPECT_EQ(sb->until([&] { return InAttack(*anim); }), 1);
  EXPECT_EQ(anim->stateName(), "Mage_RunAttack");
  float heroSpeed = 0, x = 0;
  // Speed and position are stored before the bolt is looked for, so the values left at the end
  // belong to the frame in which it appeared. The hero is moving, so values from another frame
  // would not match.
  ASSERT_GT(sb->until([&] {
    heroSpeed = std::fabs(body->velocity().x);
    x = HeroX();
    return !Named("test_fire1(Clone)").empty();
  }),
            0);
  eng::Object& bolt = *Named("test_fire1(Clone)")[0];
  // Makes sure the hero really runs; near zero speed the sum could not be told from fireSpeed
  // alone.
  EXPECT_GT(heroSpeed, 4);
  EXPECT_NEAR(bolt.get<eng::Body>()->velocity().x, -(heroSpeed + Mage().fireSpeed), 0.05f);
  EXPECT_NEAR(bolt.position().x, x - 0.5f, 0.01f);
}

TEST_F(HeroAttackTest, WalkingAttacksPlayTheWalkingAttack) {
  p->key_right = true;
  frames(20);
  p->key_bAttack = true;
  frames(1);
  p->key_bAttack = false;
  frames(1);
  EXPECT_EQ(anim->stateName(), "Mage_WalkAttack");
  ASSERT_GT(UntilReleased(), 0);
}

TEST_F(HeroAttackTest, HoldingSeveralButtonsCastsBasicBoltsFirst) {
  p->isAreaFire = p->isAreaWind = true;
  // Enough for every bolt in the run. If mana fell below a bolt's cost, an area spell would start
  // instead.
  p->mana = p->manaMax = 100;
  p->key_bAttack = p->key_aFire = p->key_aWind = true;
  frames(100);  // about three attacks back to back
  EXPECT_GE(Named("test_fire1(Clone)").size(), 3u);
  EXPECT_TRUE(Named("test_firewall_center(Clone)").empty());
  EXPECT_TRUE(Named("test_tornado(Clone)").empty());
  // Released: the attack under way finishes, then the fire wall (before the tornado) comes.
  p->key_bAttack = false;
  ASSERT_GT(sb->until([&] { return !Named("test_firewall_center(Clone)").empty(); }), 0);
  EXPECT_TRUE(Named("test_tornado(Clone)").empty());
}

// A basic attack that fails its mana check does not block the ones after it. With 4.5 mana the ice
// bolt at 5 is passed over and the fire wall at 4 starts, leaving 0.5; areaAttack 0 marks the fire
// wall.
TEST_F(HeroAttackTest, ABasicBoltThatCannotBePaidLetsTheAreaSpellStart) {
  p->isAreaFire = true;
  p->basicAttack = game::Player::kIce;  // ice1 costs 5
  p->mana = 4.5f;                       // the fire wall costs 4 (its centre piece's cost)
  p->key_bAttack = p->key_aFire = true;
  frames(1);
  EXPECT_TRUE(p->isAttack);
  EXPECT_FLOAT_EQ(p->mana, 0.5f);
  EXPECT_EQ(p->areaAttack, 0);
  ASSERT_GT(UntilReleased(), 0);
  EXPECT_EQ(Named("test_firewall_center(Clone)").size(), 1u);
}

TEST_F(HeroAttackTest, FireWallPiecesLieBesideTheHeroInBothFacings) {
  p->isAreaFire = true;
  for (bool left : {false, true}) {
    SCOPED_TRACE(left ? "facing left" : "facing right");
    State().lower(game::Cue::audio_fire_area);
    sprite->flipX = left;
    p->mana = 10;
    p->key_aFire = true;
    frames(1);
    p->key_aFire = false;
    EXPECT_FLOAT_EQ(p->mana, 6);
    const float x = HeroX(), y = HeroY();
    ASSERT_GT(UntilReleased(), 0);
    auto l = Named("test_firewall_left(Clone)"), c = Named("test_firewall_center(Clone)"),
         r = Named("test_firewall_right(Clone)");
    ASSERT_FALSE(l.empty() || c.empty() || r.empty());
    // The pieces keep their left-to-right order in both facings and are not mirrored. Facing right
    // they lie at x + 1, x + 2 and x + 3; facing left at x - 3, x - 2 and x - 1.
    const float first = left ? x - 3 : x + 1;
    EXPECT_NEAR(l.back()->position().x, first, 0.01f);
    EXPECT_NEAR(c.back()->position().x, first + 1, 0.01f);
    EXPECT_NEAR(r.back()->position().x, first + 2, 0.01f);
    for (auto* piece : {l.back(), c.back(), r.back()}) {
      EXPECT_NEAR(piece->position().y, y + 0.1f, 0.01f);
      EXPECT_FLOAT_EQ(PowerOf(*piece), 2);
    }
    EXPECT_TRUE(State().raised(game::Cue::audio_fire_area));
    ASSERT_GT(sb->until([&] { return !p->isAttack; }), 0);
    for (auto* o : scene().objects())
      if (o->name().find("firewall") != std::string::npos) scene().remove(*o);
    frames(1);
  }
}

// Facing left, the tornado costs 5 of 20 mana and starts one unit to the left. Facing right, the
// blizzard takes 6 of the remaining 15 and starts 2.5 units ahead and 3 up.
TEST_F(HeroAttackTest, TornadoAndBlizzardLeaveFromTheirPlaces) {
  p->isAreaIce = p->isAreaWind = true;
  sprite->flipX = true;
  p->mana = 20;
  p->key_aWind = true;
  frames(1);
  p->key_aWind = false;
  EXPECT_FLOAT_EQ(p->mana, 15);
  EXPECT_EQ(p->areaAttack, 2);
  ASSERT_GT(UntilReleased(), 0);
  auto t = Named("test_tornado(Clone)");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0]->position().x, HeroX() - 1, 0.01f);
  EXPECT_NEAR(t[0]->position().y, HeroY() + 1.2f, 0.01f);
  EXPECT_FLOAT_EQ(PowerOf(*t[0]), 2 * 2.0f);
  EXPECT_NEAR(t[0]->get<eng::Body>()->velocity().x, -Mage().windSpeed, 1e-3f);
  EXPECT_TRUE(State().raised(game::Cue::audio_wind_area));
  ASSERT_GT(sb->until([&] { return !p->isAttack; }), 0);

  sprite->flipX = false;
  p->key_aIce = true;
  frames(1);
  p->key_aIce = false;
  EXPECT_FLOAT_EQ(p->mana, 9);
  EXPECT_EQ(p->areaAttack, 1);
  ASSERT_GT(UntilReleased(), 0);
  auto b = Named("test_blizzard(Clone)");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_NEAR(b[0]->position().x, HeroX() + 2.5f, 0.01f);
  EXPECT_NEAR(b[0]->position().y, HeroY() + 3.0f, 0.01f);
  EXPECT_FLOAT_EQ(PowerOf(*b[0]), 2);  // set to the hero's power, not multiplied
}

TEST_F(HeroAttackTest, TheFinalBeamNeedsNoManaAndHoldingItSpendsEveryCharge) {
  p->mana = 0;
  p->isFinalAttack = 2;
  p->key_final = true;
  frames(1);
  EXPECT_TRUE(p->isAttack);
  // isFinalAttack counts charges, and one is taken at the start just as mana is for other attacks:
  // 2 becomes 1 before the beam exists.
  EXPECT_EQ(p->isFinalAttack, 1);
  ASSERT_GT(UntilReleased(), 0);
  EXPECT_TRUE(State().raised(game::Cue::audio_laser));
  auto beam = Named("test_laser(Clone)");
  ASSERT_EQ(beam.size(), 1u);
  EXPECT_NEAR(beam[0]->get<eng::Body>()->velocity().x, Mage().finalSpeed, 1e-3f);
  EXPECT_NEAR(beam[0]->position().x, HeroX() + 0.5f, 0.01f);
  // Long enough for a second full cycle with the key still held. It spends the last charge, and
  // with none left no third attack starts.
  frames(120);
  EXPECT_EQ(p->isFinalAttack, 0);
  EXPECT_EQ(Named("test_laser(Clone)").size(), 2u);
  EXPECT_FALSE(p->isAttack);
  EXPECT_FLOAT_EQ(p->mana, 0);
}

// The start check covers the templates too, so nothing is paid for a spell that could not be
// released: mana stays at 10 and the final charge at 1. Each key is let go before the next case,
// so only the attack under test is requested.
TEST_F(HeroAttackTest, AMissingTemplateMeansThatAttackCannotStart) {
  Mage().wind1 = {};
  p->basicAttack = game::Player::kWind;
  p->key_bAttack = true;
  frames(5);
  EXPECT_FALSE(p->isAttack);
  EXPECT_FLOAT_EQ(p->mana, 10);
  p->key_bAttack = false;
  // The elements are 0 to 2; a value outside them finds no bolt and starts nothing.
  p->basicAttack = 3;  // no such element
  p->key_bAttack = true;
  frames(5);
  EXPECT_FALSE(p->isAttack);
  p->key_bAttack = false;
  p->isAreaFire = true;
  // One missing piece is enough to stop the whole wall.
  Mage().firewall2 = {};
  p->key_aFire = true;
  frames(5);
  EXPECT_FALSE(p->isAttack);
  p->key_aFire = false;
  Mage().final = {};
  p->isFinalAttack = 1;
  p->key_final = true;
  frames(5);
  EXPECT_FALSE(p->isAttack);
  EXPECT_EQ(p->isFinalAttack, 1);
  EXPECT_FLOAT_EQ(p->mana, 10);
}

// The hero reads the flag as it stands when a frame runs and remembers no earlier press, so a
// press and release between two frames goes unseen.
TEST_F(HeroAttackTest, AnAttackFlagPressedAndReleasedBeforeTheFrameStartsNothing) {
  p->key_bAttack = true;
  p->key_bAttack = false;
  frames(30);
  EXPECT_FALSE(p->isAttack);
  EXPECT_FLOAT_EQ(p->mana, 10);
}

}  // namespace hero_test
