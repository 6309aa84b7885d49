#pragma once
// The ground monsters' tests: the real monster templates on a flat ground built in code
// (top at y = -5, x from -30 to 30), a stand-in hero that only stands where the rays look,
// and stand-ins for the spells that carry a spell's effect and their power where a test puts it.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "game/flow/GameManager.h"
#include "game/monsters/GroundMonster.h"
#include "game/spells/Firewall.h"
#include "game/spells/HeroSpell.h"
#include "support/GameSandbox.h"

namespace monster_test {

/// Stands for a spell or the final beam: what its contact does and the damage a monster takes
/// from it (the kit's classes are registered in MonsterDamageTest.cpp).
struct SpellStandIn : game::HeroSpell {
  ENG_COMPONENT(SpellStandIn)
  SpellStandIn() : HeroSpell(game::SpellEffect::kBurn, 0) {}
  /// Stands for a spell of effect `e` and power `p`.
  void standFor(game::SpellEffect e, float p) {
    effect_ = e;
    power = p;
  }
  void fields(eng::FieldVisitor& v) override { v.field("power", power); }
};

/// Stands for a fire wall piece: its numbers, held where they are put (its clock does not
/// run), inside the last tenth of its tick unless a test moves it.
struct FirewallStandIn : game::Firewall {
  ENG_COMPONENT(FirewallStandIn)
  FirewallStandIn() { currentTime_tick = 0.15f; }
  void loadAssets(eng::Assets&) override {}
  void setup() override {}
  void frame() override {}
};

inline constexpr float kGroundTop = -5;

class MonsterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.assets.provide("scenes/MonsterField.json", R"({"name": "MonsterField", "objects": [
      {"name": "Ground", "tag": "Platform", "layer": "Platform", "position": [0, -5.5],
       "components": [{"class": "Body", "type": "static"},
                      {"class": "Collider", "shape": "box", "size": [60, 1]}]}]})");
    g.load("MonsterField");
    g.frames(1);
  }
  eng::Scene& scene() { return g.scene(); }
  void frames(int n = 1) { g.frames(n); }

  /// A copy of the kind's template standing on the ground at x (it lands within a few
  /// frames); `settle` runs frames until it has.
  template <class M>
  M& Spawn(const char* templ, float x, int settle = 30) {
    eng::Object& o = g.spawn(templ, {x, kGroundTop + 1.2f, 0});
    frames(settle);
    return *o.get<M>();
  }

  /// A stand-in hero: what the monsters' rays on the layer "Player" find.
  eng::Object& Hero(float x, float y = kGroundTop + 0.66f) {
    eng::Object& o = scene().create("Player");
    o.setTag("Player");
    o.setLayer(eng::LayerMatrix::layer("Player"));
    o.setPosition({x, y, 0});
    auto& c = o.add<eng::Collider>();
    c.size = {0.56f, 1.32f};
    c.trigger = true;
    return o;
  }

  /// A spell object named as a copy of `templ`, tagged "Effect" (or `tag`), with the effect of
  /// the spell of that template, carrying `power` and flying at `vx`, overlapping nothing until
  /// placed.
  eng::Object& Spell(const std::string& templ, float power, float vx = 0,
                     const char* tag = "Effect") {
    eng::Object& o = scene().create(templ + "(Clone)");
    o.setTag(tag);
    o.setLayer(eng::LayerMatrix::layer("Effect"));
    o.setPosition({100, 100, 0});
    auto& b = o.add<eng::Body>();
    b.gravityScale = 0;
    auto& c = o.add<eng::Collider>();
    c.size = {0.4f, 0.4f};
    c.trigger = true;
    if (templ.starts_with("firewall"))
      o.add<FirewallStandIn>().power = power;
    else
      o.add<SpellStandIn>().standFor(g.spellEffect(templ), power);
    b.setVelocity({vx, 0});
    return o;
  }

  /// Copies of the damage text made so far.
  int DamageTexts() {
    int n = 0;
    for (eng::Object* o : scene().objects())
      if (o->name() == "txt_damage(Clone)" && !o->removing()) ++n;
    return n;
  }
  int Count(const std::string& name) {
    int n = 0;
    for (eng::Object* o : scene().objects())
      if (o->name() == name && !o->removing()) ++n;
    return n;
  }

  eng::LogCapture quiet;
  test::GameSandbox g;
};

}  // namespace monster_test
