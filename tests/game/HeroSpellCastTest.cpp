// The hero casting its real area spells and final beam (assets/templates/Player.json as
// shipped): what each costs and what comes out into the world.
#include "PlayerTestKit.h"
#include "game/spells/Blizzard.h"
#include "game/spells/BlizzardGenerator.h"
#include "game/spells/Firewall.h"
#include "game/spells/Laser.h"
#include "game/spells/Tornado.h"
#include "game/state/GameState.h"

namespace hero_test {

namespace {

// Each test starts with 100 mana and a power of 2, holds one spell button for a frame, waits for
// the spell's copy to appear, then reads the mana left, the sounds raised and the camera kicks.
// The expected price is asked of the hero himself through AreaCost, while the damage factors stand
// here as numbers to be multiplied by his power.
class HeroSpellCastTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    Hero();
    p->mana = p->manaMax = 100;
    p->power = 2;
  }
  /// Holds `key` for one frame, then runs frames until an object named `name` is in the world.
  bool Cast(bool& key, const std::string& name) {
    key = true;
    frames(1);
    key = false;
    // An object that does not appear within 120 frames makes this false, and the caller's
    // ASSERT_TRUE then stops the test before it indexes an empty list.
    return sb->until([&] { return !Named(name).empty(); }, 120) > 0;
  }
  /// What area spell `area` costs by its template, which names one.
  float Cost(int area) {
    // EXPECT_TRUE does not end the test, so a cost left unset goes back as -1 and the caller then
    // looks for 101 mana.
    float cost = -1;
    EXPECT_TRUE(p->AreaCost(area, cost));
    return cost;
  }
};

TEST_F(HeroSpellCastTest, TheFireWallCostsItsManaAndRisesInThreeBurningPieces) {
  p->isAreaFire = true;
  ASSERT_TRUE(Cast(p->key_aFire, "firewall_center(Clone)"));
  EXPECT_FLOAT_EQ(p->mana, 100 - Cost(game::Player::kFire));
  EXPECT_TRUE(State().raised(game::Cue::audio_fire_area));
  EXPECT_EQ(State().cameraKicks, 0) << "only the beam kicks the camera";
  frames(1);
  for (const char* name :
       {"firewall_left(Clone)", "firewall_center(Clone)", "firewall_right(Clone)"}) {
    SCOPED_TRACE(name);
    auto pieces = Named(name);
    ASSERT_EQ(pieces.size(), 1u);
    const auto& wall = *pieces[0]->get<game::Firewall>();
    EXPECT_TRUE(wall.setupDone());
    // A factor of 15 times the hero's power of 2 gives 30 on each piece.
    EXPECT_FLOAT_EQ(wall.power, 15 * 2);
    EXPECT_GT(wall.currentTime, 1);
  }
}

TEST_F(HeroSpellCastTest, TheBlizzardCostsItsManaAndRainsShardsOfTheHerosPower) {
  p->isAreaIce = true;
  ASSERT_TRUE(Cast(p->key_aIce, "blizzard_generator(Clone)"));
  EXPECT_FLOAT_EQ(p->mana, 100 - Cost(game::Player::kIce));
  // The generator carries the hero's bare power; the factor of 10 shows only on the shard, which
  // has 20.
  EXPECT_FLOAT_EQ(Named("blizzard_generator(Clone)")[0]->get<game::BlizzardGenerator>()->power, 2);
  ASSERT_GT(sb->until([&] { return !Named("blizzard(Clone)").empty(); }, 30), 0);
  EXPECT_FLOAT_EQ(Named("blizzard(Clone)")[0]->get<game::Blizzard>()->power, 10 * 2);
  EXPECT_TRUE(State().raised(game::Cue::audio_ice_area));
  EXPECT_EQ(State().cameraKicks, 0) << "only the beam kicks the camera";
}

TEST_F(HeroSpellCastTest, TheTornadoCostsItsManaAndTravelsAtTheWindSpeed) {
  p->isAreaWind = true;
  // Turns the hero to the left, hence the negative speed and the position to his left expected
  // below.
  sprite->flipX = true;
  ASSERT_TRUE(Cast(p->key_aWind, "tornado(Clone)"));
  EXPECT_FLOAT_EQ(p->mana, 100 - Cost(game::Player::kWind));
  EXPECT_TRUE(State().raised(game::Cue::audio_wind_area));
  EXPECT_EQ(State().cameraKicks, 0) << "only the beam kicks the camera";
  eng::Object& o = *Named("tornado(Clone)")[0];
  frames(2);
  EXPECT_FLOAT_EQ(o.get<game::Tornado>()->power, 15 * 2);
  EXPECT_FLOAT_EQ(o.get<game::Tornado>()->travelSpeed(), -Mage().windSpeed);
  EXPECT_LT(o.position().x, heroObj->position().x - 1);
}

TEST_F(HeroSpellCastTest, TheBeamSpendsAChargeNotManaAndFliesAtTheFinalSpeed) {
  // With no mana at all, a beam that still fires can only have been paid for by the charge.
  p->mana = 0;
  p->isFinalAttack = 1;
  ASSERT_TRUE(Cast(p->key_final, "laser(Clone)"));
  EXPECT_EQ(p->isFinalAttack, 0);
  EXPECT_FLOAT_EQ(p->mana, 0);
  EXPECT_TRUE(State().raised(game::Cue::audio_laser));
  EXPECT_EQ(State().cameraKicks, 1) << "the beam kicks the camera as it fires";
  eng::Object& o = *Named("laser(Clone)")[0];
  frames(2);
  EXPECT_FLOAT_EQ(o.get<game::Laser>()->flightSpeed(), Mage().finalSpeed);
  // No charge left: the button does nothing more.
  ASSERT_GT(sb->until([&] { return !p->isAttack; }), 0);
  // Pressed only once isAttack has dropped, so that the first cast still running cannot be what
  // holds a second beam back.
  p->key_final = true;
  frames(60);
  EXPECT_EQ(Named("laser(Clone)").size(), 1u);
}

}  // namespace

}  // namespace hero_test
