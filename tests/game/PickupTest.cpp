// Pickups on the real hero: what each of the sixteen does when the hero touches it, by its
// name and kind of contact; what the hero's spells do to them; test items asking to come
// back; coins coming to rest on platforms.
#include <functional>
#include <ostream>

#include "PlayerTestKit.h"
#include "engine/assets/DataError.h"
#include "game/items/Pickup.h"

namespace hero_test {
namespace {

using game::Cue;
using game::GameState;
using game::Player;

/// The hero's fields pickups change, to compare whole states.
struct Record {
  // Read fills these by position, so a field added or moved here must be added or moved there too;
  // two ints swapped on only one side would still compile and compare the wrong values.
  int coin, basicAttack, fireLevel, iceLevel, windLevel, isFinalAttack;
  float maxSpeed, power, health, healthMax, healthRegen, mana, manaMax, manaRegen;
  bool isRun, isAreaFire, isAreaIce, isAreaWind, isCoreUp;
  // Floats are compared exactly, with no tolerance. An expected value must therefore be reached by
  // the same arithmetic as the pickup's, such as 1 += 0.1f for power, and nothing else may drift
  // during the frames of a test.
  bool operator==(const Record&) const = default;
};

Record Read(const Player& p) {
  return {p.coin,          p.basicAttack, p.fireLevel,  p.iceLevel,  p.windLevel,
          p.isFinalAttack, p.maxSpeed,    p.power,      p.health,    p.healthMax,
          p.healthRegen,   p.mana,        p.manaMax,    p.manaRegen, p.isRun,
          p.isAreaFire,    p.isAreaIce,   p.isAreaWind, p.isCoreUp};
}

// GoogleTest finds this by its name and its namespace, the same as Record's, and uses it when a
// comparison of two Records fails. The three levels are printed as one run of digits: fire 2, ice
// 1, wind 1 reads "211".
void PrintTo(const Record& r, std::ostream* os) {
  *os << "coin " << r.coin << " basic " << r.basicAttack << " levels " << r.fireLevel << r.iceLevel
      << r.windLevel << " charges " << r.isFinalAttack << " speed " << r.maxSpeed << " run "
      << r.isRun << " power " << r.power << " hp " << r.health << "/" << r.healthMax << " +"
      << r.healthRegen << " mp " << r.mana << "/" << r.manaMax << " +" << r.manaRegen << " areas "
      << r.isAreaFire << r.isAreaIce << r.isAreaWind << " core " << r.isCoreUp;
}

/// The test-room flag each pickup class raises, by its template.
bool GameState::*RespawnFlag(const std::string& templ) {
  // Pointers to members let a test read or clear the flag of a template picked at run time, as
  // state.*flag. Coins and gold have no row, since they have no such flag.
  const std::pair<const char*, bool GameState::*> flags[] = {
      {"Item_Fire", &GameState::fireRespawn},
      {"Item_Ice", &GameState::iceRespawn},
      {"Item_Wind", &GameState::windRespawn},
      {"Item_Area_Fire", &GameState::fireAreaRespawn},
      {"Item_Area_Ice", &GameState::iceAreaRespawn},
      {"Item_Area_Wind", &GameState::windAreaRespawn},
      {"Item_Speed", &GameState::speedRespawn},
      {"Item_Final", &GameState::finalRespawn},
      {"Item_Power", &GameState::powerRespawn},
      {"Item_Core", &GameState::coreRespawn},
      {"Item_HP", &GameState::hpRespawn},
      {"Item_HP_Regen", &GameState::hRegenRespawn},
      {"Item_MP", &GameState::mpRespawn},
      {"Item_MP_Regen", &GameState::mRegenRespawn},
  };
  // The whole name must match, so "Item_HP" does not pick up the row of "Item_HP_Regen".
  for (auto [name, flag] : flags)
    if (templ == name) return flag;
  // A null member pointer must not be applied to a state, so callers ask only for templates in the
  // table; the spell test skips the lookup for coins and gold.
  return nullptr;
}

bool AnyRespawnFlag(const GameState& state) {
  // These are the names of the table in RespawnFlag. A name put here without a row there would
  // give a null member pointer to the line below.
  for (const char* t : {"Item_Fire", "Item_Ice", "Item_Wind", "Item_Area_Fire", "Item_Area_Ice",
                        "Item_Area_Wind", "Item_Speed", "Item_Final", "Item_Power", "Item_Core",
                        "Item_HP", "Item_HP_Regen", "Item_MP", "Item_MP_Regen"})
    if (state.*RespawnFlag(t)) return true;
  return false;
}

/// Sets the test-room mark of whichever pickup class the item carries.
void MarkTestItem(eng::Object& item) {
  // The cast to the common base finds the pickup whatever its concrete class; the item's other
  // components give null and are passed over.
  for (const auto& c : item.components())
    if (auto* pick = dynamic_cast<game::Pickup*>(c.get())) pick->isTestItem = true;
}

class PickupTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    Hero();
    frames(20);  // standing still on the ground
    // Both coin cues start lowered, so a cue found raised later was raised by what the test itself
    // did.
    State().lower(Cue::audio_coin_take);
    State().lower(Cue::audio_coin_drop);
  }
  /// A copy of the pickup template at `at`, named as its row says (empty: the copy's name).
  eng::Object& Item(const std::string& templ, eng::Vec3 at, const std::string& name = "") {
    // The copy comes out named "<template>(Clone)". A new name is set before any frame runs, so
    // the first contact already sees it.
    eng::Object& o = sb->spawn(templ, at);
    if (!name.empty()) o.setName(name);
    return o;
  }
  /// Something of the hero's spells, tagged "Effect", with a solid box: gems feel it as a
  /// solid contact, the trigger items as an overlap of their volume.
  eng::Object& Spell(eng::Vec3 at) {
    eng::Object& o = scene().create("fire1(Clone)");
    o.setTag("Effect");
    o.setLayer(eng::LayerMatrix::layer("Effect"));
    o.setPosition(at);
    o.add<eng::Body>().setGravityScale(0);
    o.add<eng::Collider>().size = {0.6f, 0.6f};
    return o;
  }
  // Read afresh at each call, so an item is put where the hero stands now and overlaps him from
  // the first step.
  eng::Vec3 OnHero() { return heroObj->position() + eng::Vec3{0, 0.2f, 0}; }
};

// Each row sets the hero to a known state, works out the expected Record from a snapshot, lets the
// real item touch the hero and compares the whole state. A pickup that also changes a field it
// should leave alone fails too.
TEST_F(PickupTest, EachPickupDoesItsEffectOnTheHeroAndGoes) {
  struct Row {
    const char* templ;
    const char* name;  ///< the object's name; empty for the copy's "<template>(Clone)"
    std::function<void(Player&)> before;
    // Works on the snapshot and not on the hero, so the expectation is written out here
    // independently of the pickup's code.
    std::function<void(Record&)> effect;
    const char* tag = nullptr;  ///< another tag than its template's
  };
  auto none = [](Player&) {};
  const Row rows[] = {
      {"Item_Coin", "", none, [](Record& r) { r.coin += 1; }},
      {"Item_Gold", "", none, [](Record& r) { r.coin += 30; }},
      // Gems: the boss's copies and the test room's bare names alike.
      {"Item_Fire", "", [](Player& h) { h.basicAttack = 2; },
       [](Record& r) { r.basicAttack = 0, r.fireLevel = 2; }},
      {"Item_Fire", "Item_Fire", [](Player& h) { h.fireLevel = 2, h.basicAttack = 1; },
       [](Record& r) { r.basicAttack = 0, r.coin += 100; }},
      {"Item_Ice", "Item_Ice", none, [](Record& r) { r.basicAttack = 1, r.iceLevel = 2; }},
      {"Item_Ice", "", [](Player& h) { h.iceLevel = 2; },
       [](Record& r) { r.basicAttack = 1, r.coin += 100; }},
      {"Item_Wind", "", none, [](Record& r) { r.basicAttack = 2, r.windLevel = 2; }},
      {"Item_Wind", "Item_Wind", [](Player& h) { h.windLevel = 2; },
       [](Record& r) { r.basicAttack = 2, r.coin += 100; }},
      // Trigger items, by the bare names the room gives them.
      {"Item_Area_Fire", "Item_Area_Fire", none, [](Record& r) { r.isAreaFire = true; }},
      {"Item_Area_Ice", "Item_Area_Ice", none, [](Record& r) { r.isAreaIce = true; }},
      {"Item_Area_Wind", "Item_Area_Wind", none, [](Record& r) { r.isAreaWind = true; }},
      {"Item_Speed", "Item_Speed", none, [](Record& r) { r.maxSpeed *= 1.5f, r.isRun = true; }},
      {"Item_Speed", "Item_Speed", [](Player& h) { h.isRun = true; }, [](Record&) {}},
      {"Item_Final", "Item_Final", none, [](Record& r) { r.isFinalAttack = 1; }},
      {"Item_Final", "Item_Final", [](Player& h) { h.isFinalAttack = 2; },
       [](Record& r) { r.isFinalAttack = 3; }},
      {"Item_Final", "Item_Final", [](Player& h) { h.isFinalAttack = 3; }, [](Record&) {}},
      {"Item_Power", "Item_Power", none, [](Record& r) { r.power += 0.1f; }},
      {"Item_HP", "Item_HP", none, [](Record& r) { r.healthMax += 1; }},
      {"Item_HP_Regen", "Item_HP_Regen", none, [](Record& r) { r.healthRegen += 0.1f; }},
      {"Item_MP", "Item_MP", none, [](Record& r) { r.manaMax += 1; }},
      {"Item_MP_Regen", "Item_MP_Regen", none, [](Record& r) { r.manaRegen += 0.1f; }},
      {"Item_Core", "Item_Core", none, [](Record& r) { r.isCoreUp = true; }},
      // A trigger item bearing a copy's name is nobody's pickup, though it goes all the same.
      {"Item_Power", "", none, [](Record&) {}},
      // Nor is something that bears an upgrade's name without the items' tag.
      {"Item_HP", "Item_HP", none, [](Record&) {}, "Monster_Effect"},
  };
  // Only maxSpeed is taken from this. The speed item multiplies it by 1.5, so without the reset in
  // each row the increase would carry over into the rows that follow.
  const Record start = Read(*p);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.templ) + " named '" + r.name + "'");
    p->coin = 0, p->basicAttack = 0, p->fireLevel = p->iceLevel = p->windLevel = 1;
    p->isFinalAttack = 0, p->maxSpeed = start.maxSpeed, p->isRun = false, p->power = 1;
    // Health and mana start full with no regeneration. The rows that raise a maximum to 11 or a
    // regeneration to 0.1 expect the current amount to stay exactly 10.
    p->healthMax = p->health = 10, p->healthRegen = 0, p->manaMax = p->mana = 10;
    p->manaRegen = 0, p->isAreaFire = p->isAreaIce = p->isAreaWind = p->isCoreUp = false;
    r.before(*p);
    // Taken after the row's own preparation, so the effect starts from there: with two charges set
    // by `before`, Item_Final is expected to give 3.
    Record expected = Read(*p);
    r.effect(expected);
    // Lowered for each row, or the chime of the coin rows at the top would still be raised when a
    // gem is checked.
    State().lower(Cue::audio_coin_take);

    eng::Object& item = Item(r.templ, OnHero(), r.name);
    if (r.tag) item.setTag(r.tag);
    // Copied before the frames run, because the item removes itself during them and must not be
    // asked afterwards.
    const std::string name = item.name();
    frames(3);
    EXPECT_EQ(Read(*p), expected);
    EXPECT_TRUE(Named(name).empty()) << "the pickup removed itself";
    const bool coin = std::string(r.templ) == "Item_Coin" || std::string(r.templ) == "Item_Gold";
    EXPECT_EQ(State().raised(Cue::audio_coin_take), coin) << "only coins and gold chime";
  }
}

TEST_F(PickupTest, SpellsTakeEveryPickupButCoinsAndGiveTheHeroNothing) {
  const char* templates[] = {"Item_Coin",  "Item_Gold",      "Item_Fire",     "Item_Ice",
                             "Item_Wind",  "Item_Area_Fire", "Item_Area_Ice", "Item_Area_Wind",
                             "Item_Speed", "Item_Final",     "Item_Power",    "Item_Core",
                             "Item_HP",    "Item_HP_Regen",  "Item_MP",       "Item_MP_Regen"};
  const Record start = Read(*p);
  for (const char* t : templates) {
    SCOPED_TRACE(t);
    const std::string templ = t;
    const bool coin = templ == "Item_Coin" || templ == "Item_Gold";
    // Away from the hero; the room's items float, the gems with the gravity the room gives them.
    eng::Object& item = Item(t, {6, 1.5f, 0}, coin ? "" : t);
    // Without gravity the item stays at the spell's point, so the two overlap for all three
    // frames.
    if (auto* b = item.get<eng::Body>()) b->setGravityScale(0);
    MarkTestItem(item);
    const std::string name = item.name();
    eng::Object& spell = Spell({6, 1.5f, 0});
    frames(3);
    EXPECT_EQ(Named(name).empty(), !coin) << (coin ? "a coin waits for the hero" : "taken");
    if (!coin) {
      EXPECT_TRUE(State().*RespawnFlag(t)) << "a test item taken by a spell comes back as well";
      // Cleared before the check below, which then shows that no other pickup's flag was raised,
      // and that the next round starts with none.
      State().*RespawnFlag(t) = false;
    }
    EXPECT_FALSE(AnyRespawnFlag(State()));
    scene().remove(spell);
    // Only a coin is still there to remove; the other items went when the spell touched them, and
    // their reference is no longer good.
    if (coin) scene().remove(item);
    frames(1);
  }
  // One comparison after all sixteen rounds is enough, since nothing resets the hero between them
  // and a gain from any round would still show.
  EXPECT_EQ(Read(*p), start);
}

TEST_F(PickupTest, OnlyATestItemAsksToComeBack) {
  // One trigger item and one solid gem, so both kinds of contact are covered, first without the
  // mark and then with it.
  Item("Item_HP", OnHero(), "Item_HP");
  Item("Item_Wind", OnHero(), "Item_Wind");
  frames(3);
  ASSERT_TRUE(Named("Item_HP").empty() && Named("Item_Wind").empty());
  EXPECT_FALSE(AnyRespawnFlag(State()))
      << "the boss's drops and the scene's others never come back";

  MarkTestItem(Item("Item_HP", OnHero(), "Item_HP"));
  MarkTestItem(Item("Item_Wind", OnHero(), "Item_Wind"));
  frames(3);
  EXPECT_TRUE(State().hpRespawn);
  EXPECT_TRUE(State().windRespawn);
}

TEST_F(PickupTest, TwoCoinsInOneStepBothCountAndADropSounds) {
  Item("Item_Coin", OnHero());
  Item("Item_Coin", OnHero());
  frames(1);
  EXPECT_TRUE(State().raised(Cue::audio_coin_drop)) << "a coin falls with its sound";
  frames(2);
  // Nothing sets the purse here, so this relies on the hero starting with no coins. A count of 1
  // would mean that one of two contacts in the same step was lost.
  EXPECT_EQ(p->coin, 2);
  EXPECT_TRUE(Named("Item_Coin(Clone)").empty());
}

TEST_F(PickupTest, ADroppedCoinStopsOnAPlatformButSlidesOnOtherThings) {
  struct Row {
    const char* tag;
    bool stops;
  };
  for (Row r : {Row{"Platform", true}, Row{"PlatformFloating", true}, Row{"Core", false}}) {
    SCOPED_TRACE(r.tag);
    eng::Object& shelf = Platform("Shelf", 4, 12, 2, 0.5f, r.tag);
    eng::Object& coin = Item("Item_Gold", {6, 2.3f, 0});
    eng::Body& b = *coin.get<eng::Body>();
    frames(30);  // resting on the shelf
    b.setVelocity({3, 0});
    // At a tenth per step, 3 falls to 0.3 and then to 0.03, so the limit of 0.3 is passed only by
    // the second step. On the Core's tag the speed must still be above 2.
    frames(2);
    if (r.stops)
      EXPECT_LT(b.velocity().x, 0.3f) << "a tenth of its sideways speed each step";
    else
      EXPECT_GT(b.velocity().x, 2) << "only friction";
    // The next row builds its shelf and coin at the same place, so both must be gone first.
    scene().remove(coin);
    scene().remove(shelf);
    frames(1);
  }
}

TEST_F(PickupTest, TheSpeedItemTurnsAWalkIntoARunAtOnce) {
  p->key_right = true;
  frames(20);
  ASSERT_TRUE(anim->getBool("isWalking"));
  // Placed a little ahead, since the hero is walking to the right.
  Item("Item_Speed", OnHero() + eng::Vec3{0.3f, 0, 0}, "Item_Speed");
  // Stops at the first frame in which isRun is true, so the animator is checked at the moment of
  // change and not some frames later.
  ASSERT_GT(sb->until([&] { return p->isRun; }, 10), 0);
  EXPECT_FALSE(anim->getBool("isWalking"));
  EXPECT_TRUE(anim->getBool("isRunning"));
}

TEST_F(PickupTest, APickupTemplateWithTheWrongKindOfVolumeIsRefused) {
  struct Row {
    const char* cls;
    const char* collider;
    const char* says;
  };
  // Each row gives a class the opposite of the volume it needs: gems and coins get a trigger, the
  // power item a solid box's setting. The last column is the part of the message that tells the
  // author what to put instead.
  const Row rows[] = {
      {"Item_Fire", R"("trigger": true)", "solid Collider"},
      {"Item_Power", R"("trigger": false)", "\"trigger\": true"},
      {"Item_Coin", R"("trigger": true)", "solid Collider"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cls);
    const std::string name = std::string("bad_") + r.cls, file = "templates/" + name + ".json";
    sb->assets.provide(file, R"({"name": ")" + name + R"(", "components": [
        {"class": "Body", "type": "dynamic"},
        {"class": "Collider", "shape": "circle", "radius": 0.3, )" +
                                 r.collider + R"(}, {"class": ")" + r.cls + R"("}]})");
    try {
      // Loading the template must already throw; no copy is spawned. If it does not, the failure
      // is recorded and the loop still goes on to the other rows.
      sb->assets.templ(name);
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), file);
      EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace hero_test
