// The game state every behaviour shares: one record for all the scenes an engine loads, a
// fresh one for each engine, and the sound cues the round controller plays from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/flow/GameManager.h"
#include "game/state/GameState.h"
#include "support/GameSandbox.h"

namespace {

using game::Cue;
using game::GameState;

TEST(GameStateTest, OneForEverySceneOfAnEngineAFreshOneForEachEngineAndForASceneAlone) {
  eng::LogCapture quiet;
  test::GameSandbox g;
  GameState& st = g.state();
  st.gameLevel = 4;
  st.flag_home = true;
  st.fireRespawn = true;
  st.raise(Cue::audio_coin_drop);
  g.load("StartScene");
  // Compares addresses: equal values alone would not rule out a copy made for the new scene.
  EXPECT_EQ(&GameState::of(g.scene()), &st) << "a scene load keeps the game's state";
  EXPECT_EQ(st.gameLevel, 4);
  EXPECT_TRUE(st.flag_home && st.fireRespawn && st.raised(Cue::audio_coin_drop));

  // Created while the first sandbox is still alive and its state changed, so a record shared by
  // the whole program would show here.
  test::GameSandbox other;
  const GameState& fresh = other.state();
  EXPECT_EQ(fresh.gameLevel, 1) << "another engine plays another game";
  EXPECT_FALSE(fresh.flag_home || fresh.fireRespawn || fresh.raised(Cue::audio_coin_drop));

  eng::Scene alone("Alone");
  EXPECT_NE(&GameState::of(alone), &st);
  EXPECT_EQ(GameState::of(alone).gameLevel, 1) << "a scene made without an engine has its own";
}

TEST(GameStateTest, EachPlaySceneStartsItsRoundInTheDefencePhaseAtTheLevelReached) {
  eng::LogCapture quiet;
  test::GameSandbox g;
  g.load("PlayScene");
  g.frames(2);
  GameState& st = g.state();
  EXPECT_EQ(st.manager.get(), &game::GameManager::find(g.scene())->object());
  EXPECT_EQ(st.hero.get(), game::GameManager::find(g.scene())->hero());
  // Leaves the state as if the player had gone away from an open shop with a phase about to start.
  // The next play scene must drop both and keep the level.
  st.current_phase = GameState::kPhaseReady;
  st.flag_phase_start = true;
  st.gameLevel = 3;
  g.load("StartScene");
  EXPECT_FALSE(st.shopOpen()) << "no round runs on the start screen";
  g.load("PlayScene");
  // Checked before a frame has run, so the load itself resets the phase.
  EXPECT_EQ(st.current_phase, GameState::kPhaseDefence);
  EXPECT_FALSE(st.flag_phase_start);
  EXPECT_EQ(st.gameLevel, 3);
  g.frames(1);
  EXPECT_TRUE(quiet.contains("[GameLevel 3]Phase 1: Defense Phase"));
}

// Cue n starts the round controller's source n (source 0 is the music), in the frame it is
// raised, and is lowered there; only the held fire wall's stays raised.
TEST(GameStateTest, EveryCueStartsItsOwnSourceInTheFrameItIsRaised) {
  eng::LogCapture quiet;
  test::GameSandbox g;
  g.load("PlayScene");
  g.frames(1);
  const game::GameManager& gm = *game::GameManager::find(g.scene());
  ASSERT_EQ(gm.sources().size(), game::kCueCount + 1);
  for (std::size_t i = 0; i < game::kCueCount; ++i) {
    const Cue cue = game::CueAt(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(game::CueIndex(cue), i);
    // Left out because it stays raised: its sound could start again during a later cue's frame and
    // spoil that cue's list.
    if (cue == Cue::audio_fire_area) continue;
    const std::size_t before = g.audio.started().size();
    game::RaiseCue(g.scene(), cue);
    g.frames(1);
    std::vector<std::string> clips;
    for (std::size_t k = before; k < g.audio.started().size(); ++k)
      clips.push_back(g.audio.started()[k].clip);
    // Comparing the whole list also catches a second sound started by the same cue.
    EXPECT_EQ(clips, std::vector<std::string>{gm.sources()[i + 1]->clip});
    EXPECT_FALSE(g.state().raised(cue));
  }
  // Cue values count from 1 and indexes from 0, so a cue's source is at its index + 1. The fixed
  // numbers catch a cue put in or moved, which the loop above would miss, as it checks clips
  // against the same sources they come from.
  EXPECT_EQ(static_cast<int>(Cue::audio_fire), 1);
  EXPECT_EQ(static_cast<int>(Cue::audio_defeat), 18);
  EXPECT_EQ(gm.sources()[game::CueIndex(Cue::audio_player_hit) + 1]->clip, "player_hit");
  EXPECT_EQ(gm.sources()[game::CueIndex(Cue::audio_core_hit) + 1]->clip, "core_hit");
}

}  // namespace
