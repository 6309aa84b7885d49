#pragma once
// The boss's tests: the real boss, its magics, the hero and the spell templates on a ground
// built in code (top at y -5, walls at x -19 and 23, as on the play field), stepped frame by
// frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "game/boss/Monster_Boss1.h"
#include "game/player/Player.h"
#include "game/spells/HeroSpell.h"
#include "support/GameSandbox.h"

namespace boss_test {

/// Where the boss's capsule rests on a ground whose top is at -5.
inline constexpr float kBossRestY = -4.0f;
/// Where the hero's capsule rests on it.
inline constexpr float kHeroRestY = -4.53f;

/// Stands for one of the hero's spell behaviours: its class name, its effect and its `power`, the
/// damage the boss takes from it.
class StandInSpell : public game::HeroSpell {
 public:
  StandInSpell(const char* cls, game::SpellEffect e, float p) : HeroSpell(e, p), cls_(cls) {}
  const char* className() const override { return cls_; }
  std::unique_ptr<eng::Component> clone() const override {
    return std::make_unique<StandInSpell>(*this);
  }
  void fields(eng::FieldVisitor& v) override { v.field("power", power); }

 private:
  const char* cls_;
};

class BossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.assets.provide("scenes/BossTest.json", R"({"name": "BossTest", "objects": [
      {"name": "Ground", "tag": "Platform", "layer": "Platform", "position": [2, -5.5],
       "components": [{"class": "Body", "type": "static"},
                      {"class": "Collider", "shape": "box", "size": [44, 1]}]},
      {"name": "WallL", "tag": "Platform", "layer": "Platform", "position": [-19.5, 0],
       "components": [{"class": "Body", "type": "static"},
                      {"class": "Collider", "shape": "box", "size": [1, 20]}]},
      {"name": "WallR", "tag": "Platform", "layer": "Platform", "position": [23.5, 0],
       "components": [{"class": "Body", "type": "static"},
                      {"class": "Collider", "shape": "box", "size": [1, 20]}]}]})");
    g.load("BossTest");
  }

  eng::Scene& scene() { return g.scene(); }
  void frames(int n = 1) { g.frames(n); }

  /// The hero standing at x (his template, named as the round controller names him).
  game::Player& Hero(float x, float y = kHeroRestY) {
    game::Player& p = g.spawnHero({x, y, 0}, 100);
    heroObj = &p.object();
    return p;
  }

  /// The boss made for `level`, resting on the ground at x.
  game::Monster_Boss1& Boss(float x, int level = 10) {
    bossObj = &g.spawn("Boss1", {x, kBossRestY, 0});
    game::Monster_Boss1& b = *bossObj->get<game::Monster_Boss1>();
    b.gamelevel = level;
    return b;
  }

  /// A spell object named as a copy of the spell's template, tagged "Effect", with that spell's
  /// effect, far from
  /// everything: handed straight to the boss's contact handler.
  eng::Object& SpellCopy(const char* name, const char* cls, float power) {
    eng::Object& o = scene().create(name);
    o.setTag("Effect");
    o.setPosition({0, 40, 0});
    o.add<eng::Body>().gravityScale = 0;
    o.addComponent(std::make_unique<StandInSpell>(cls, g.spellEffect(name), power));
    return o;
  }

  /// Live objects with this name.
  std::vector<eng::Object*> Named(const std::string& name) { return g.named(name); }

  eng::LogCapture log;
  test::GameSandbox g;
  eng::Object* heroObj = nullptr;
  eng::Object* bossObj = nullptr;
};

}  // namespace boss_test
