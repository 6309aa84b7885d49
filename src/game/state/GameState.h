#pragma once
// The state every part of the game shares: the hero chosen on the start screen, the level,
// the round's phase, the defeat and return-home requests, the monsters still alive, the test room's
// respawn requests, the camera's published position, the hero and the round controller once made,
// the sound cues and the heavy blows that kick the camera. One record for the game an engine runs:
// it outlasts scene loads (the level reached survives a trip to the start screen) and starts fresh
// with each engine. A scene made without an engine has its own.
#include <array>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "game/state/Cue.h"
#include "game/state/LevelTally.h"

namespace eng {
class Scene;
struct Services;
}  // namespace eng

namespace game {

/// The heroes of the start screen's selection, numbered as its hero buttons 1 to 3. The round
/// controller makes the mage; the knight and the rogue have no template yet.
enum class HeroChoice : int { knight = 1, mage = 2, rogue = 3 };

/// "the knight", "the mage", "the rogue"; "hero <n>" for a number that names none.
std::string HeroName(HeroChoice hero);

struct GameState {
  /// Phases of a level, as stored in `current_phase`.
  static constexpr int kPhaseReady = 0, kPhaseDefence = 1, kPhaseTravel = 2;

  /// The hero the start screen chose, whom the round controller makes. The mage until another
  /// is chosen, so a run started on a level and every test play him. Not part of the state
  /// hash: the hero the round controller made (his class and fields) already shows who plays.
  HeroChoice chosenHero = HeroChoice::mage;

  /// Level being played, from 1. Levels past the spawn table's last row play its rows again.
  int gameLevel = 1;
  /// The phase of the round: 0 ready (shop), 1 defence, 2 travel. Each new round controller
  /// starts its round in the defence phase.
  int current_phase = kPhaseDefence;
  /// The entry actions of the current phase have run; whoever changes the phase lowers it.
  bool flag_phase_start = false;
  /// The return-home question is open: the hero freezes, the return panel shows.
  bool flag_home = false;
  /// A retry was asked for; served by the next frame of the phase machine.
  bool flag_retry = false;
  /// Monsters of this level spawned and not yet finished dying; may drop below 0.
  int monster_lives = 0;

  /// Test-room respawn requests, raised by a test item when it is taken.
  bool powerRespawn = false, hpRespawn = false, hRegenRespawn = false, mpRespawn = false,
       mRegenRespawn = false, coreRespawn = false, fireRespawn = false, iceRespawn = false,
       windRespawn = false, fireAreaRespawn = false, iceAreaRespawn = false,
       windAreaRespawn = false, speedRespawn = false, finalRespawn = false;

  /// The hero's position for the camera to follow, published by the round controller.
  float posx = 0, posy = 0;

  /// The round controller's object while one runs (an empty handle when its scene is gone).
  eng::ObjectRef manager;
  /// The hero the round controller made, found even while he lies dead (inactive).
  eng::ObjectRef hero;

  /// The first level's control hints: the buttons used so far, and whether a key has pressed
  /// one. Kept for the game, so a used hint stays away after a trip to the start screen.
  std::vector<std::string> hintButtonsUsed;
  bool hintKeysUsed = false;

  /// How the attempt at the current level has gone, for its summary. Not part of the state
  /// hash: it only counts what the hash already sees happen.
  LevelTally tally;

  /// Raised sound cues, by CueIndex.
  std::array<bool, kCueCount> cues{};

  void raise(Cue cue) { cues[CueIndex(cue)] = true; }
  void lower(Cue cue) { cues[CueIndex(cue)] = false; }
  bool raised(Cue cue) const { return cues[CueIndex(cue)]; }

  /// The player's setting on the return panel: false keeps the play field's camera still
  /// whatever lands. Kept for the game, as the sound's settings are. Not part of the state
  /// hash: the camera's shake changes nothing in the game.
  bool cameraShakeOn = true;

  /// Heavy blows since the camera's shake last looked (the boss's strikes, the final beam):
  /// the play field's CameraShake takes them and kicks the view.
  int cameraKicks = 0;
  void kickCamera() { ++cameraKicks; }

  /// A round controller runs and its round is in the ready phase (the shop is open).
  bool shopOpen() const { return manager && current_phase == kPhaseReady; }

  /// Drops the handles into `scene` (the round controller, the hero), as it goes: a handle
  /// must not outlive the scene it points into.
  void forget(const eng::Scene& scene);

  /// The state of the game `scene` belongs to, made on first use.
  static GameState& of(eng::Scene& scene);
  static GameState& of(eng::Services& services);
};

}  // namespace game
