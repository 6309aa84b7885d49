// The hero's final beam over its real template: level flight through everything for 15
// seconds, a flash at each thing it touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/DataError.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/Sprite.h"
#include "game/flow/GameManager.h"
#include "game/spells/Laser.h"
#include "game/spells/LaserHit.h"
#include "game/state/GameState.h"
#include "support/GameSandbox.h"

namespace {

/// Notes the names of the objects whose trigger contact with it began.
class BeamProbe : public eng::Behaviour {
  ENG_COMPONENT(BeamProbe)
 public:
  std::vector<std::string> began;
  // Each beginning contact adds one entry, repeats included, so the list's length counts touches
  // and its contents show what made them.
  void onTriggerBegin(eng::Object& other) override { began.push_back(other.name()); }
};
ENG_REGISTER(BeamProbe);

/// A fixed box on a named layer and tag, noting what touches it.
eng::Object& Thing(test::GameSandbox& g, const std::string& name, const char* layer, eng::Vec2 at,
                   eng::Vec2 size = {0.5f, 1}) {
  eng::Object& o = g.scene().create(name);
  // One string serves as both tag and layer, so it must be a valid name for each.
  o.setTag(layer);
  o.setLayer(eng::LayerMatrix::layer(layer));
  o.setPosition({at.x, at.y});
  o.add<eng::Collider>().size = size;
  o.add<BeamProbe>();
  return o;
}

/// A beam launched the way the hero launches one.
eng::Object& Beam(test::GameSandbox& g, eng::Vec2 at, float vx) {
  eng::Object& o = g.spawn("laser", {at.x, at.y});
  o.get<eng::Body>()->setVelocity({vx, 2});  // an upward push too: it keeps its height
  return o;
}

/// The live flashes.
std::vector<eng::Object*> Flashes(test::GameSandbox& g) {
  std::vector<eng::Object*> out;
  // Flashes are recognised by their component, and one already on its way out is not counted as
  // live.
  for (eng::Object* o : g.scene().objects())
    if (o->get<game::LaserHit>() && !o->removing()) out.push_back(o);
  return out;
}

TEST(LaserTest, GoesThroughFiveMonstersLeavingAFlashWithItsSoundOnEach) {
  for (float dir : {1.0f, -1.0f}) {
    SCOPED_TRACE(dir);
    test::GameSandbox g;
    std::vector<eng::Object*> monsters;
    // The boxes stand at 2, 4, 6, 8 and 10 along the flight, alternately at heights 0 and 0.3. The
    // raised ones show that a flash takes the monster's height, since the beam stays at 0.
    for (int i = 0; i < 5; ++i)
      monsters.push_back(&Thing(g, "Monster " + std::to_string(i), "Monster",
                                {dir * (2.0f + 2.0f * i), 0.3f * static_cast<float>(i % 2)}));
    eng::Object& o = Beam(g, {0, 0}, dir * 12);
    EXPECT_EQ(o.name(), "laser(Clone)");
    EXPECT_EQ(o.tag(), "Effect");
    EXPECT_EQ(o.layer(), 7);
    const auto& laser = *o.get<game::Laser>();

    std::vector<eng::Vec3> flashedAt;
    // References instead of bare pointers, because early flashes can be gone before the beam has
    // passed the last monster.
    std::vector<eng::ObjectRef> seen;
    int sounds = 0;
    // Multiplying by dir lets one condition serve both directions. At speed 12 the 14 units take
    // about 1.2 seconds, so the 3 second limit only ends a flight that has stalled.
    while (o.position().x * dir < 14) {
      ASSERT_LT(g.scene().clock().time, 3);
      // Lowered before every frame, so a raised cue afterwards belongs to that frame. This counts
      // frames with a sound, which matches the flashes because monsters 2 apart are reached about
      // 10 frames apart.
      g.state().lower(game::Cue::audio_laser_hit);
      g.frames(1);
      if (g.state().raised(game::Cue::audio_laser_hit)) ++sounds;
      for (eng::Object* f : Flashes(g)) {
        // A flash lives for several frames, so only its first sighting is recorded. That keeps
        // flashedAt in the order the monsters were reached, which the index comparison below
        // relies on.
        if (std::find(seen.begin(), seen.end(), eng::ObjectRef(f)) != seen.end()) continue;
        seen.emplace_back(f);
        flashedAt.push_back(f->position());
        EXPECT_FLOAT_EQ(f->rotation(), o.rotation());
      }
      ASSERT_FLOAT_EQ(o.get<eng::Body>()->velocity().x, dir * 12);
      ASSERT_FLOAT_EQ(o.position().y, 0);
    }
    EXPECT_EQ(o.get<eng::Sprite>()->flipX, dir < 0);
    EXPECT_FLOAT_EQ(laser.flightSpeed(), dir * 12);
    EXPECT_TRUE(o.get<eng::Collider>()->enabled());
    EXPECT_EQ(sounds, 5);
    ASSERT_EQ(flashedAt.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      // Comparing the whole list proves a single touch by the beam, and none by the flashes that
      // appear on the monster.
      EXPECT_EQ(monsters[i]->get<BeamProbe>()->began, std::vector<std::string>{"laser(Clone)"});
      EXPECT_FLOAT_EQ(flashedAt[i].x, monsters[i]->position().x);
      EXPECT_FLOAT_EQ(flashedAt[i].y, monsters[i]->position().y);
    }
    // Each flash lives for one play of its animation.
    g.frames(30);
    EXPECT_TRUE(Flashes(g).empty());
  }
}

TEST(LaserTest, LeavesAFlashAtAPlatformsOwnPointAndFliesOn) {
  test::GameSandbox g;
  // The box spans heights -1 to 7 and x 3.5 to 4.5, so a beam at height 0 meets it far from its
  // centre at (4, 3).
  Thing(g, "Wall", "Platform", {4, 3}, {1, 8});  // centre well above the beam's line
  eng::Object& o = Beam(g, {0, 0}, 10);
  eng::ObjectRef beam = &o;
  std::vector<eng::Object*> flashes;
  for (int i = 0; i < 60 && flashes.empty(); ++i) {
    g.frames(1);
    flashes = Flashes(g);
  }
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_FLOAT_EQ(flashes[0]->position().x, 4);
  EXPECT_FLOAT_EQ(flashes[0]->position().y, 3);
  g.frames(30);
  // Thirty more frames at speed 10 add about 5 units, which carries the beam past the wall's far
  // face at 4.5.
  EXPECT_GT(o.position().x, 6);
  EXPECT_FLOAT_EQ(o.get<eng::Body>()->velocity().x, 10);
}

TEST(LaserTest, AtRestItStaysFifteenSecondsUnflippedAndFlashesAgainOnEachReturn) {
  test::GameSandbox g;
  eng::Object& monster = Thing(g, "Monster", "Monster", {6, 0});
  eng::Object& o = Beam(g, {1, 0}, 0);
  eng::ObjectRef beam = &o;
  g.frames(1);
  ASSERT_TRUE(o.get<game::Laser>()->setupDone());
  EXPECT_FALSE(o.get<eng::Sprite>()->flipX);
  const double start = g.scene().clock().time;
  // A monster walking into the beam, out, and in again is touched twice.
  for (int visit = 0; visit < 2; ++visit) {
    // Three frames at each place let the contact begin, then end, before the next move.
    monster.setPosition({1, 0});
    g.frames(3);
    monster.setPosition({6, 0});
    g.frames(3);
  }
  EXPECT_EQ(monster.get<BeamProbe>()->began.size(), 2u);
  // The reference turns false once the beam is gone, so it is tested before every use of o.
  while (beam) {
    ASSERT_FLOAT_EQ(o.position().x, 1);
    ASSERT_LT(g.scene().clock().time, 16);
    g.frames(1);
  }
  // The start was read after the first frame, hence a tolerance of one and a half frames.
  EXPECT_NEAR(g.scene().clock().time - start, 15, 1.5 / 60);
}

TEST(LaserTest, ATemplateTheBeamCannotWorkWithIsRefusedNamingFileAndField) {
  struct Case {
    const char* components;
    const char* says;
  };
  const Case cases[] = {
      {R"({"class": "Body"}, {"class": "Collider", "trigger": true}, {"class": "Sprite"},
          {"class": "Laser"})",
       "laserHit"},
      {R"({"class": "Body"}, {"class": "Collider", "trigger": true}, {"class": "Sprite"},
          {"class": "Laser", "laserHit": "@dust"})",
       "laserHit"},
      {R"({"class": "Body"}, {"class": "Collider"}, {"class": "Sprite"},
          {"class": "Laser", "laserHit": "@laser_hit"})",
       "\"trigger\": true"},
      {R"({"class": "Sprite"}, {"class": "LaserHit"})", "an Animator"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    // Every case provides the same path, so each gets a sandbox of its own.
    test::GameSandbox g;
    g.assets.provide("templates/bad_beam.json",
                     std::string(R"({"name": "bad_beam", "components": [)") + c.components + "]}");
    try {
      g.assets.templ("bad_beam");
      // Reached only if the template loads. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "templates/bad_beam.json");
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
