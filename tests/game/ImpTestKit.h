#pragma once
// The imps' tests: the real imp, fire imp, fireball, hero and spell templates on a ground
// built in code (top at y -5, as on the play field), stepped frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/Sprite.h"
#include "game/monsters/Monster_Imp.h"
#include "game/monsters/Monster_Imp_Fire.h"
#include "game/player/Player.h"
#include "support/GameSandbox.h"

namespace imp_test {

/// Where an imp's capsule rests on a ground whose top is at -5.
inline constexpr float kImpRestY = -4.675f;
/// Where the hero's capsule rests on it.
inline constexpr float kHeroRestY = -4.53f;

class ImpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.assets.provide("scenes/ImpTest.json", R"({"name": "ImpTest", "objects": [
      {"name": "Ground", "tag": "Platform", "layer": "Platform", "position": [2, -5.5],
       "components": [{"class": "Body", "type": "static"},
                      {"class": "Collider", "shape": "box", "size": [44, 1]}]}]})");
    g.load("ImpTest");
  }

  eng::Scene& scene() { return g.scene(); }
  void frames(int n = 1) { g.frames(n); }

  /// The hero standing at x (his template, named as the round controller names him).
  game::Player& Hero(float x, float y = kHeroRestY) {
    game::Player& p = g.spawnHero({x, y, 0});
    heroObj = &p.object();
    return p;
  }

  /// A copy of the imp template `templ` resting on the ground at x, with the walking speed
  /// the round controller gives its kind; facing left when `left`.
  template <class K>
  K& Spawn(const char* templ, float x, bool left = false) {
    eng::Object& o = g.spawn(templ, {x, kImpRestY, 0});
    K& k = *o.get<K>();
    k.speed_default = std::string(templ) == "Imp" ? 3.5f : 2.0f;
    o.get<eng::Sprite>()->flipX = left;
    return k;
  }
  game::Monster_Imp& Imp(float x, bool left = false) {
    return Spawn<game::Monster_Imp>("Imp", x, left);
  }
  game::Monster_Imp_Fire& FireImp(float x, bool left = false) {
    return Spawn<game::Monster_Imp_Fire>("Imp_Fire", x, left);
  }

  /// A floating platform as on the play field: a static box half a unit thick on the
  /// "PlatformFloating" layer, from x `left` to `right`, its top at `top`.
  eng::Object& FloatingPlatform(float left, float right, float top) {
    eng::Object& p = scene().create("Platform Floating");
    p.setTag("PlatformFloating");
    p.setLayer(eng::LayerMatrix::layer("PlatformFloating"));
    p.setPosition({(left + right) / 2, top - 0.25f, 0});
    p.add<eng::Body>().type = eng::Body::kStatic;
    p.add<eng::Collider>().size = {right - left, 0.5f};
    return p;
  }

  /// A copy of a spell template far from everything, moving at vx (its copy name is the one
  /// the monsters test), for handing to a monster's contact handler.
  eng::Object& Spell(const char* templ, float vx = 0) {
    eng::Object& s = g.spawn(templ, {0, 30, 0});
    if (auto* b = s.get<eng::Body>()) b->setVelocity({vx, 0});
    return s;
  }

  /// Live objects with this name.
  std::vector<eng::Object*> Named(const std::string& name) { return g.named(name); }

  eng::LogCapture quiet;
  test::GameSandbox g;
  eng::Object* heroObj = nullptr;
};

}  // namespace imp_test
