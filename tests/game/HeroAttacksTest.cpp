// A hero of another attack set: the body and stats are the mage's, the attack set is its own.
// Its fields lead the hero's in the template, it checks its spells as the template loads, it
// runs its cycle in the hero's frame, tells the HUD its costs, and every copy of the hero has
// its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataError.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/player/HeroAttacks.h"
#include "game/player/Player.h"
#include "support/GameSandbox.h"

namespace {

/// One swing a frame while the basic attack's button is held, paid from the hero's mana.
struct SwingAttacks : game::HeroAttacks {
  float swingCost = 1;
  eng::TemplateRef blade;
  int steps = 0, swings = 0;

  std::unique_ptr<game::HeroAttacks> clone() const override {
    return std::make_unique<SwingAttacks>(*this);
  }
  void fields(eng::FieldVisitor& v) override {
    v.field("swingCost", swingCost);
    v.field("blade", blade);
  }
  void loadAssets(eng::Assets&) override {
    if (!blade) throw eng::AssetFieldError("blade", "the template of the blade");
  }
  void usedAnimStates(std::vector<std::string>& out) const override {
    out.emplace_back("Mage_Attack");
  }
  void Step(game::Player& hero) override {
    ++steps;
    if (hero.key_bAttack && hero.mana >= swingCost) {
      hero.mana -= swingCost;
      ++swings;
    }
  }
  bool AreaCost(int area, float& cost) const override {
    if (area != game::Player::kFire) return false;
    cost = 2 * swingCost;
    return true;
  }
};

struct SwordHero : game::Player {
  ENG_COMPONENT(SwordHero)
  SwordHero() : game::Player(std::make_unique<SwingAttacks>()) {}
};
ENG_REGISTER(SwordHero);

/// A hero template like the mage's with `hero` as its hero component's fields.
std::string HeroTemplate(const std::string& hero) {
  return R"({"name": "Sword", "tag": "Player", "layer": "Player", "components": [
      {"class": "Body", "type": "dynamic", "mass": 1, "gravityScale": 5, "fixedRotation": true},
      {"class": "Collider", "shape": "capsule", "size": [0.56, 1.32], "offset": [0, 0.19]},
      {"class": "Sprite", "image": "mage/idle_0"},
      {"class": "Animator", "graph": "Mage"},
      {"class": "SwordHero", )" +
         hero + "}]}";
}

TEST(HeroAttacks, AnotherAttackSetReadsItsFieldsChecksItsSpellsAndRunsInTheHerosFrame) {
  test::GameSandbox g;
  g.assets.provide("templates/Sword.json",
                   HeroTemplate(R"("swingCost": 3, "blade": "@fire1", "maxSpeed": 2)"));
  eng::Object& o = g.spawn("Sword", {0, 5, 0});
  auto* hero = o.get<game::Player>();
  ASSERT_NE(hero, nullptr) << "the round controller and the HUD find him as the hero";
  auto* swing = hero->attacksAs<SwingAttacks>();
  ASSERT_NE(swing, nullptr);
  EXPECT_FLOAT_EQ(swing->swingCost, 3);
  EXPECT_EQ(swing->blade.name, "fire1");
  EXPECT_FLOAT_EQ(hero->maxSpeed, 2) << "the body's fields follow the attack set's";

  const auto* original = g.assets.templ("Sword").root().get<game::Player>();
  EXPECT_NE(original->attacksAs<SwingAttacks>(), swing) << "each copy has its own attack set";

  float cost = 0;
  ASSERT_TRUE(hero->AreaCost(game::Player::kFire, cost));
  EXPECT_FLOAT_EQ(cost, 6);
  EXPECT_FALSE(hero->AreaCost(game::Player::kIce, cost));

  hero->mana = hero->manaMax = 7;
  hero->health = hero->healthMax = 10;
  hero->key_bAttack = true;
  g.frames(3);  // one step of the cycle a frame, from the first
  EXPECT_EQ(swing->steps, 3);
  EXPECT_EQ(swing->swings, 2) << "the third swing finds 1 mana";
  EXPECT_FLOAT_EQ(hero->mana, 1);

  std::vector<std::string> states;
  hero->usedAnimStates(states);
  EXPECT_EQ(states, (std::vector<std::string>{"Mage_Attack", "Mage_Hit", "Mage_Death"}));
}

TEST(HeroAttacks, TheTemplateIsRefusedForTheAttackSetsMissingSpellAndTheMagesFields) {
  struct Case {
    const char* fields;
    const char* path;  ///< where the error points
  };
  const Case cases[] = {
      {R"("swingCost": 3)", "templates/Sword.json: /components/4/blade"},
      {R"("blade": "@fire1", "fire1": "@fire1")", "templates/Sword.json: /components/4/fire1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    test::GameSandbox g;
    g.assets.provide("templates/Sword.json", HeroTemplate(c.fields));
    try {
      g.assets.templ("Sword");
      ADD_FAILURE() << "taken";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.path, 0), 0u) << e.what();
    }
  }
}

}  // namespace
