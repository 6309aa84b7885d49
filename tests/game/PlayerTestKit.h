#pragma once
// The hero's tests: the real hero template (assets/templates/Player.json, graph "Mage") in a
// headless scene with a ground built in code, test-only spell and attack-object templates
// served beside the real assets, and stand-ins for behaviours other branches write.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/Sprite.h"
#include "game/flow/GameManager.h"
#include "game/player/MageAttacks.h"
#include "game/player/Player.h"
#include "game/spells/BlizzardGenerator.h"
#include "game/spells/Bolt.h"
#include "game/spells/Firewall.h"
#include "game/spells/Tornado.h"
#include "game/state/Doorway.h"
#include "game/state/MonsterBlow.h"
#include "support/GameSandbox.h"

namespace hero_test {

/// A bolt that only carries its power and cost, so that each test template can tell its own
/// numbers; it neither flies nor ends (the kit's classes are registered in PlayerMoveTest.cpp).
struct TestBolt : game::Bolt {
  ENG_COMPONENT(TestBolt)
  TestBolt()
      : game::Bolt({.power = 0,
                    .manaConsum = 0,
                    .endState = "",
                    .hitCue = game::Cue::audio_fire_hit,
                    .effect = game::SpellEffect::kBurn}) {}
  void fields(eng::FieldVisitor& v) override {
    v.field("power", power);
    v.field("manaConsum", manaConsum);
  }
  void loadAssets(eng::Assets&) override {}
  void usedAnimStates(std::vector<std::string>&) const override {}
  void setup() override {}
  void physicsStep() override {}
  void frame() override {}
  void onTriggerBegin(eng::Object&) override {}
  void onTriggerStay(eng::Object&) override {}
};

/// The area spells' own classes, so that the hero finds their power and cost, with none of
/// their steps: each test template tells its own numbers.
struct TestFirewall : game::Firewall {
  ENG_COMPONENT(TestFirewall)
  void fields(eng::FieldVisitor& v) override {
    v.field("power", power);
    v.field("manaConsum", manaConsum);
  }
  void loadAssets(eng::Assets&) override {}
  void setup() override {}
  void frame() override {}
};
struct TestBlizzard : game::BlizzardGenerator {
  ENG_COMPONENT(TestBlizzard)
  void fields(eng::FieldVisitor& v) override {
    v.field("power", power);
    v.field("manaConsum", manaConsum);
  }
  void loadAssets(eng::Assets&) override {}
  void frame() override {}
};
struct TestTornado : game::Tornado {
  ENG_COMPONENT(TestTornado)
  void fields(eng::FieldVisitor& v) override {
    v.field("power", power);
    v.field("manaConsum", manaConsum);
  }
  void loadAssets(eng::Assets&) override {}
  void usedAnimStates(std::vector<std::string>&) const override {}
  void setup() override {}
  void physicsStep() override {}
  void onTriggerBegin(eng::Object&) override {}
  void frame() override {}
};

/// A behaviour that carries a float `power` and `manaConsum` but is neither a spell the hero
/// reads nor a monster attack object: it stands for the final beam, whose numbers the hero
/// does not read, and for a power that alone hurts nobody.
struct TestPowered : eng::Behaviour {
  ENG_COMPONENT(TestPowered)
  float speedOfNothing = 7;  // a float field before the ones looked for
  float power = 0;
  float manaConsum = 0;
  void fields(eng::FieldVisitor& v) override {
    v.field("speedOfNothing", speedOfNothing);
    v.field("power", power);
    v.field("manaConsum", manaConsum);
  }
};

/// A monster attack object that only carries its power: a blow, or a ground spike.
struct TestBlow : game::MonsterBlow {
  ENG_COMPONENT(TestBlow)
  TestBlow() : TestBlow(false) {}
  void fields(eng::FieldVisitor& v) override { v.field("power", power); }

 protected:
  explicit TestBlow(bool spike)
      : MonsterBlow(
            {.power = 0, .hurtsCore = true, .spike = spike, .sort = game::BlowSort::kIncoming}) {}
};
/// A ground spike that only carries its power.
struct TestSpike : TestBlow {
  ENG_COMPONENT(TestSpike)
  TestSpike() : TestBlow(true) {}
};

/// Stands for a door: a Doorway with only its destination fields.
struct TestDoor : game::Doorway {
  ENG_COMPONENT(TestDoor)
  void fields(eng::FieldVisitor& v) override {
    v.field("movePosition_x", movePosition_x);
    v.field("movePosition_y", movePosition_y);
  }
};

/// A round controller that only holds its state: the pause tests set the game state's phase
/// without the phase machine running.
struct QuietManager : game::GameManager {
  ENG_COMPONENT(QuietManager)
  void setup() override {}
  void frame() override {}
  void physicsStep() override {}
  void lateFrame() override {}
};

/// Keeps the names of the objects that began a solid contact with its object.
struct ContactLog : eng::Behaviour {
  ENG_COMPONENT(ContactLog)
  std::vector<std::string> began;
  void onContactBegin(eng::Object& o) override { began.push_back(o.name()); }
};

class HeroTest : public ::testing::Test {
 protected:
  static constexpr float kGroundTop = 0;
  /// Where the hero's capsule rests on the ground: its bottom is 0.47 below the position.
  static constexpr float kRestY = kGroundTop + 0.47f;

  void SetUp() override {
    sb = std::make_unique<test::GameSandbox>();
    ProvideTemplates();
  }
  void TearDown() override {
    sb.reset();
    eng::LayerMatrix::reset();
  }

  eng::Scene& scene() { return sb->scene(); }
  game::GameState& State() { return sb->state(); }
  void frames(int n = 1) { sb->frames(n); }

  /// A fixed box tagged and layered as a platform, top edge at `top`.
  eng::Object& Platform(const std::string& name, float left, float right, float top,
                        float height = 1, const char* tag = "Platform") {
    eng::Object& o = scene().create(name);
    o.setTag(tag);
    o.setLayer(eng::LayerMatrix::layer(tag));
    o.setPosition({(left + right) / 2, top - height / 2, 0});
    auto& c = o.add<eng::Collider>();
    c.size = {right - left, height};
    return o;
  }

  /// A ground from x -20 to 20, top at 0, and the hero standing on it at x.
  game::Player& Hero(float x = 0, float y = kRestY) {
    Platform("Ground", -20, 20, kGroundTop);
    p = &sb->spawnHero({x, y, 0});
    heroObj = &p->object();
    body = heroObj->get<eng::Body>();
    anim = heroObj->get<eng::Animator>();
    sprite = heroObj->get<eng::Sprite>();
    frames(1);  // setup
    return *p;
  }

  /// A round controller in the given phase.
  QuietManager& Manager(int phase) {
    eng::Object& o = scene().create("GameManager");
    o.setTag("Manager");
    auto& gm = o.add<QuietManager>();
    State().current_phase = phase;
    return gm;
  }

  /// The hero's attack set, the mage's.
  game::MageAttacks& Mage() { return *p->attacksAs<game::MageAttacks>(); }

  eng::TemplateRef Ref(const std::string& name) { return {name, &sb->assets.templ(name)}; }

  /// The test spells in the hero's template fields (the real ones come from another branch).
  void ArmHero() {
    game::MageAttacks& m = Mage();
    m.fire1 = Ref("test_fire1");
    m.fire2 = Ref("test_fire2");
    m.ice1 = Ref("test_ice1");
    m.ice2 = Ref("test_ice2");
    m.wind1 = Ref("test_wind1");
    m.wind2 = Ref("test_wind2");
    m.firewall1 = Ref("test_firewall_left");
    m.firewall2 = Ref("test_firewall_center");
    m.firewall3 = Ref("test_firewall_right");
    m.blizzard = Ref("test_blizzard");
    m.tornado = Ref("test_tornado");
    m.final = Ref("test_laser");
  }

  /// Every active object with this name.
  std::vector<eng::Object*> Named(const std::string& name) { return sb->named(name); }

  std::unique_ptr<test::GameSandbox> sb;
  eng::Object* heroObj = nullptr;
  game::Player* p = nullptr;
  eng::Body* body = nullptr;
  eng::Animator* anim = nullptr;
  eng::Sprite* sprite = nullptr;

 private:
  void Spell(const std::string& name, const std::string& cls, float power, float cost) {
    sb->assets.provide("templates/" + name + ".json",
                       R"({"name": ")" + name + R"(", "tag": "Effect", "layer": "Effect",
                           "components": [
                             {"class": "Body", "type": "dynamic", "gravityScale": 0},
                             {"class": ")" +
                           cls + R"(", "power": )" + std::to_string(power) + R"(, "manaConsum": )" +
                           std::to_string(cost) + "}]}");
  }
  void ProvideTemplates() {
    Spell("test_fire1", "TestBolt", 2, 3);
    Spell("test_fire2", "TestBolt", 4, 4);
    Spell("test_ice1", "TestBolt", 1, 5);
    Spell("test_ice2", "TestBolt", 3, 6);
    Spell("test_wind1", "TestBolt", 1.5f, 2);
    Spell("test_wind2", "TestBolt", 2.5f, 3);
    Spell("test_firewall_left", "TestFirewall", 1, 9);  // only the centre's cost counts
    Spell("test_firewall_center", "TestFirewall", 1, 4);
    Spell("test_firewall_right", "TestFirewall", 1, 9);
    Spell("test_blizzard", "TestBlizzard", 0, 6);
    Spell("test_tornado", "TestTornado", 2, 5);
    Spell("test_laser", "TestPowered", 0, 0);
  }
};

}  // namespace hero_test
