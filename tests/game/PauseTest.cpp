// Home's question holds the whole field still (monsters, the Core, spells, timers, delayed
// calls, animations, physics, the round controller's clocks) while the user interface goes on,
// and "No" lets it go on as if the question had never been asked. The question's panel sets
// the music's and the effects' levels on the engine's sound; the start screen's Quit asks the
// run to end where a run may be ended from its screens.
#include <gtest/gtest.h>

#include <ios>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Body.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/Core.h"
#include "game/flow/GameManager.h"
#include "support/GameSandbox.h"

namespace {

using eng::SoundGroup;

// Every field of the world as text, numbers by their exact bits.
class WorldWriter : public eng::FieldVisitorBase {
 public:
  using FieldVisitorBase::field;
  explicit WorldWriter(std::ostringstream& out) : out_(out) { out_ << std::hexfloat; }
  void field(const char* n, bool& v) override {
    // The question's own flag is the user interface's, not the world's.
    if (std::string_view(n) != "flag_home") out_ << n << '=' << v << ' ';
  }
  void field(const char* n, int& v) override { out_ << n << '=' << v << ' '; }
  void field(const char* n, float& v) override { out_ << n << '=' << v << ' '; }
  void field(const char* n, std::string& v) override { out_ << n << '=' << v << ' '; }
  void field(const char* n, eng::Vec2& v) override { out_ << n << '=' << v.x << ',' << v.y << ' '; }
  void field(const char* n, eng::Vec3& v) override {
    out_ << n << '=' << v.x << ',' << v.y << ',' << v.z << ' ';
  }
  void field(const char* n, eng::ObjectRef& v) override {
    out_ << n << '=' << (v.get() ? v.get()->name() : "-") << ' ';
  }
  void field(const char* n, std::vector<int>& v) override {
    out_ << n << '=';
    for (int i : v) out_ << i << ',';
    out_ << ' ';
  }
  void field(const char* n, std::vector<float>& v) override {
    out_ << n << '=';
    for (float f : v) out_ << f << ',';
    out_ << ' ';
  }

 private:
  std::ostringstream& out_;
};

bool OnCanvas(const eng::Object* o) {
  for (; o; o = o->parent())
    if (o->get<eng::Canvas>()) return true;
  return false;
}

// The world as it stands: every object off the canvases (name, place, fields, velocity,
// animation), the round controller's state, the world's clock, the delayed calls and the
// random generator. The canvases are what goes on working while the field stands still.
std::string World(test::GameSandbox& g) {
  std::ostringstream out;
  WorldWriter w(out);
  eng::Scene& s = g.scene();
  out << "worldTime=" << s.clock().worldTime << " accumulator=" << s.clock().accumulator
      << " calls=" << s.pendingCalls() << '\n';
  for (eng::Object* o : s.objects()) {
    if (OnCanvas(o)) continue;
    const eng::Vec3 p = o->position();
    out << o->name() << " active=" << o->active() << " at " << p.x << ',' << p.y << ": ";
    for (const auto& c : o->components()) {
      out << c->className() << "{ ";
      c->fields(w);
      if (const auto* body = dynamic_cast<const eng::Body*>(c.get()))
        out << "v=" << body->velocityNow().x << ',' << body->velocityNow().y << ' ';
      if (const auto* anim = dynamic_cast<const eng::Animator*>(c.get()))
        out << anim->stateName() << '@' << anim->timeInState() << ' ';
      out << "} ";
    }
    out << '\n';
  }
  if (game::GameManager* gm = game::GameManager::find(s)) gm->stateFields(w);
  std::ostringstream dice;
  dice << g.engine.services().random.generator();
  out << "\nrandom=" << dice.str();
  return out.str();
}

game::Core& CoreOf(test::GameSandbox& g) {
  return *g.scene().findWithTag("Core")->get<game::Core>();
}

eng::UiText& TextNamed(test::GameSandbox& g, const char* name) {
  return *g.scene().find(name)->get<eng::UiText>();
}

// Two runs of the play field, in step until the first goblin of level 1 has walked past the
// idle hero and struck the Core: `asked` is asked home's question, `twin` never is, and shows what
// `asked` must be once it goes on.
class FieldHold : public ::testing::Test {
 protected:
  test::GameSandbox asked, twin;

  void SetUp() override {
    for (test::GameSandbox* g : {&asked, &twin}) {
      g->load("PlayScene");
      g->frames(1);
    }
    const int struck =
        asked.until([&] { return CoreOf(asked).health < CoreOf(asked).health_max; }, 7200);
    ASSERT_GT(struck, 0) << "the goblin strikes the Core";
    twin.frames(struck);
    // A few frames into the fight, so that blows, timers and the spawner's clock all run.
    asked.frames(20);
    twin.frames(20);
    ASSERT_EQ(World(asked), World(twin)) << "two runs of one seed play one game";
  }
};

TEST_F(FieldHold, HomesQuestionHoldsTheFieldStillAndNoGoesOnAsIfItWasNeverAsked) {
  // The press alone asks nothing: the question opens as the button is let go.
  asked.press("ButtonHome");
  twin.frames(1);
  const std::string before = World(asked);
  const float coreBefore = CoreOf(asked).health;
  asked.release("ButtonHome");
  ASSERT_TRUE(asked.state().flag_home);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("after " + std::to_string(i * 100) + " frames of the question");
    EXPECT_EQ(World(asked), before);
    EXPECT_EQ(CoreOf(asked).health, coreBefore) << "the goblin's blows wait too";
    EXPECT_TRUE(asked.scene().find("ButtonHomeNo")->get<eng::UiButton>()->enabled)
        << "the panel's buttons go on working";
    asked.frames(100);
  }
  EXPECT_EQ(World(asked), before);

  asked.press("ButtonHomeNo");
  EXPECT_EQ(World(asked), before);
  asked.release("ButtonHomeNo");  // the question closes and the field steps in this frame
  EXPECT_FALSE(asked.state().flag_home);
  twin.frames(1);
  EXPECT_EQ(World(asked), World(twin));
  asked.frames(600);
  twin.frames(600);
  EXPECT_EQ(World(asked), World(twin)) << "the question left no mark on the game";
  EXPECT_NE(World(asked), before) << "and the game goes on";
  EXPECT_LT(CoreOf(asked).health, coreBefore);
}

TEST_F(FieldHold, TheQuestionsSoundRowSetsTheMusicAndTheEffectsOnTheEngineSound) {
  asked.tap("ButtonHome");
  EXPECT_EQ(TextNamed(asked, "MusicLevel").text, "10 / 10");
  EXPECT_TRUE(TextNamed(asked, "MusicLevel").enabled);
  for (int i = 0; i < 3; ++i) asked.tap("ButtonMusicQuieter");
  asked.tap("ButtonEffectsMute");
  EXPECT_FLOAT_EQ(asked.audio.groupVolume(SoundGroup::music), 0.7f);
  EXPECT_FLOAT_EQ(asked.audio.gain(1, SoundGroup::music), 0.7f);
  EXPECT_TRUE(asked.audio.groupMuted(SoundGroup::effects));
  EXPECT_FLOAT_EQ(asked.audio.gain(1, SoundGroup::effects), 0.0f);
  EXPECT_EQ(TextNamed(asked, "MusicLevel").text, "7 / 10");
  EXPECT_EQ(TextNamed(asked, "EffectsLevel").text, "off");
  EXPECT_EQ(TextNamed(asked, "EffectsMuteLabel").text, "Unmute");
  asked.tap("ButtonEffectsMute");
  asked.tap("ButtonEffectsLouder");  // already full: stays so
  EXPECT_FALSE(asked.audio.groupMuted(SoundGroup::effects));
  EXPECT_FLOAT_EQ(asked.audio.groupVolume(SoundGroup::effects), 1.0f);

  // The round controller's first source is the music; every cue's is an effect.
  const std::vector<eng::SoundSource*>& sources = game::GameManager::find(asked.scene())->sources();
  ASSERT_GT(sources.size(), 1u);
  EXPECT_EQ(sources[0]->group, SoundGroup::music);
  for (std::size_t i = 1; i < sources.size(); ++i)
    EXPECT_EQ(sources[i]->group, SoundGroup::effects);
  bool musicHeardAsMusic = false;
  for (const auto& s : asked.audio.started())
    if (s.clip == sources[0]->clip) musicHeardAsMusic = s.group == SoundGroup::music;
  EXPECT_TRUE(musicHeardAsMusic);

  // The settings are the run's: a trip to the start screen and back keeps them.
  asked.tap("ButtonHomeYes");
  asked.frames(1);
  ASSERT_EQ(asked.scene().name(), "StartScene");
  asked.load("PlayScene");
  asked.frames(1);
  EXPECT_FLOAT_EQ(asked.audio.groupVolume(SoundGroup::music), 0.7f);
  EXPECT_EQ(TextNamed(asked, "MusicLevel").text, "7 / 10");
}

TEST(StartScreenQuit, EndsTheRunWhereARunMayBeEndedFromItsScreensAndIsHiddenElsewhere) {
  for (const bool canQuit : {false, true}) {
    SCOPED_TRACE(canQuit ? "a program on this machine" : "a browser page");
    test::GameSandbox g;
    g.engine.services().canQuit = canQuit;
    g.load("StartScene");
    g.frames(1);
    eng::Object* quit = g.scene().find("ButtonQuit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->get<eng::UiButton>()->enabled, canQuit);
    EXPECT_EQ(quit->getBeneath<eng::UiText>()->enabled, canQuit);
    g.tap("ButtonQuit");
    EXPECT_EQ(g.engine.services().quitRequested, canQuit);
    EXPECT_EQ(g.scene().name(), "StartScene") << "Quit is not Play";
  }
}

}  // namespace
