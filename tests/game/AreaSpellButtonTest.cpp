// The area spell buttons on the real play field: a hero who has just bought a spell casts it
// from the mana he starts with, and a press the mana cannot pay says so, with a sign over him
// and a dull sound, once a press.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldText.h"
#include "game/flow/GameManager.h"
#include "game/player/MageAttacks.h"
#include "game/player/Player.h"
#include "support/GameSandbox.h"
#include "support/SpellCost.h"

namespace {

struct Spell {
  const char* button;
  bool game::Player::*owned;
  eng::TemplateRef game::MageAttacks::*costFrom;  ///< the template whose `manaConsum` is the cost
  const char* cast;                               ///< a copy that shows the spell was cast
};
const Spell kSpells[] = {
    {"ButtonFireArea", &game::Player::isAreaFire, &game::MageAttacks::firewall2,
     "firewall_center(Clone)"},
    {"ButtonIceArea", &game::Player::isAreaIce, &game::MageAttacks::blizzard,
     "blizzard_generator(Clone)"},
    {"ButtonWindArea", &game::Player::isAreaWind, &game::MageAttacks::tornado, "tornado(Clone)"},
};

constexpr const char* kSign = "txt_no_mana(Clone)";

class AreaSpellButton : public ::testing::Test {
 protected:
  void SetUp() override {
    g.load("PlayScene");
    g.frames(2);
    hero = &g.hero();
    ASSERT_NE(hero, nullptr);
  }
  float Cost(const Spell& s) {
    const eng::TemplateRef& tpl = *hero->attacksAs<game::MageAttacks>().*s.costFrom;
    const float* cost = tpl ? test::AreaSpellCost(tpl.tpl->root()) : nullptr;
    return cost ? *cost : -1;
  }
  long Refusals() {
    return std::count_if(g.audio.started().begin(), g.audio.started().end(),
                         [](const auto& s) { return s.clip == "no_mana"; });
  }

  eng::LogCapture quiet;
  test::GameSandbox g;
  game::Player* hero = nullptr;
};

TEST_F(AreaSpellButton, ANewOwnerCastsEachSpellAtOnceFromTheManaHeStartsWith) {
  const float start = hero->mana;
  ASSERT_GT(start, 0);
  ASSERT_EQ(start, hero->manaMax) << "a fresh hero starts full";
  for (const Spell& s : kSpells) {
    SCOPED_TRACE(s.button);
    const float cost = Cost(s);
    ASSERT_GE(cost, 0) << "the spell's template names its cost";
    hero->mana = start;
    hero->*s.owned = true;  // as the shop gives it
    g.press(s.button);
    g.frames(1);
    EXPECT_NEAR(hero->mana, start - cost, 0.01f) << "paid as it starts";
    EXPECT_GT(g.until([&] { return g.scene().find(s.cast) != nullptr; }, 90), 0)
        << "cost " << cost << " with " << start << " mana";
    g.release(s.button);
    EXPECT_EQ(g.scene().find(kSign), nullptr);
    g.frames(90);  // the attack ends
  }
  EXPECT_EQ(Refusals(), 0);
}

TEST_F(AreaSpellButton, APressTheManaCannotPaySaysSoOnceAPress) {
  hero->manaRegen = 0;
  struct Case {
    const char* what;
    bool owned;
    float manaShort;  ///< how much below the cost the hero's mana is
    bool refused;
  };
  const Case cases[] = {
      {"owned, short of mana", true, 0.5f, true},
      {"owned, just enough", true, 0, false},
      {"not owned", false, 0.5f, false},
  };
  for (const Spell& s : kSpells)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s.button) + ", " + c.what);
      g.frames(90);  // any attack of the last case has ended, its sign is gone
      hero->*s.owned = c.owned;
      hero->mana = Cost(s) - c.manaShort;
      const long before = Refusals();
      g.press(s.button);
      g.frames(1);
      eng::Object* sign = g.scene().find(kSign);
      ASSERT_EQ(sign != nullptr, c.refused);
      EXPECT_EQ(Refusals(), before + (c.refused ? 1 : 0));
      if (c.refused) {
        EXPECT_EQ(sign->get<eng::WorldText>()->text, "Not enough mana");
      }
      g.frames(30);
      EXPECT_EQ(Refusals(), before + (c.refused ? 1 : 0)) << "holding the button says it once";
      g.release(s.button);
      hero->*s.owned = false;
    }
}

TEST_F(AreaSpellButton, EachNewPressSaysItAgainAndTheSignIsGoneAfterASecond) {
  hero->manaRegen = 0;
  hero->isAreaFire = true;
  hero->mana = 0;
  for (int press = 1; press <= 2; ++press) {
    g.press("ButtonFireArea");
    g.frames(1);
    g.release("ButtonFireArea");
    EXPECT_EQ(Refusals(), press);
    EXPECT_EQ(g.scene().findAllNamed(kSign).size(), 1u) << "a new sign in place of the last";
    g.frames(10);
  }
  g.frames(60);
  EXPECT_EQ(g.scene().find(kSign), nullptr);
}

}  // namespace
