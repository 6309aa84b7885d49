#pragma once
// The round controller of the play field: creates the hero, runs the phases of each level
// (defence, travel, ready), spawns the monsters of the spawn table scaled by level, declares
// defeat, carries out a retry, and plays the sound cues; it keeps the game state (GameState)
// that every other behaviour reads and raises flags in.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/ObjectRef.h"
#include "game/state/GameState.h"

namespace eng {
class Object;
class Scene;
class SoundSource;
class UiButton;
class UiImage;
class UiText;
}  // namespace eng

namespace game {

class Player;

class GameManager : public eng::Behaviour {
  ENG_COMPONENT(GameManager)
 public:
  /// Phases of a level, as stored in GameState::current_phase.
  static constexpr int kPhaseReady = GameState::kPhaseReady,
                       kPhaseDefence = GameState::kPhaseDefence,
                       kPhaseTravel = GameState::kPhaseTravel;
  /// Rows (levels) and columns (entries) of the spawn table.
  static constexpr int kSpawnRows = 10, kSpawnColumns = 20;
  using SpawnTable = std::array<std::array<int, kSpawnColumns>, kSpawnRows>;
  /// The fixed spawn table: row r holds the entries of level r + 1. 0 is a barrier; k > 0
  /// spawns kind k at `spawnPoint`, k < 0 kind -k at `spawnPoint2`.
  static const SpawnTable kSpawnTable;
  /// Monster kinds 1 to 6 that walk, and the walking speed (`speed_default`) each one's
  /// spawned copy gets; the boss, kind 7, keeps its template's.
  static constexpr std::size_t kWalkingKinds = 6;
  using KindSpeeds = std::array<float, kWalkingKinds>;
  static constexpr KindSpeeds kMonsterSpeeds = {1.5f, 2.0f, 3.5f, 2.0f, 1.0f, 1.0f};
  /// The test room's items (their templates are the item_ fields below).
  static constexpr std::size_t kTestItemCount = 14;
  using TestItemPositions = std::array<std::array<float, 2>, kTestItemCount>;
  /// The victory banner's second line once the last row of the table has been cleared.
  static constexpr const char* kGameCompleteLine = "Game complete!\nThe monsters return stronger.";
  /// The defeat panel's line (its text element kDefeatLine), saying which fell; and the
  /// pictures of the two, of which it shows the fallen one.
  static constexpr const char* kCoreFell = "The Core has fallen.";
  static constexpr const char* kHeroFell = "The hero has fallen.";
  static constexpr std::size_t kDefeatLine = 1;
  static constexpr const char* kDefeatCoreIcon = "CoreIcon";
  static constexpr const char* kDefeatHeroIcon = "HeroIcon";

  // --- the hero ---------------------------------------------------------------------
  /// Template of the mage, the hero made when the game state's `chosenHero` is HeroChoice::mage.
  /// Another hero would have a template field of his own beside it (see HeroTemplate).
  eng::TemplateRef player;
  /// Set once the hero has been created.
  bool playerLoaded = false;
  /// Starting health (and its limit), regeneration per tick, mana (and limit), mana per
  /// tick and spell power of a freshly created hero.
  float playerHP = 0, playerHPRegen = 0, playerMP = 0, playerMPRegen = 0, playerPower = 0;
  /// Starting element (0 fire, 1 ice, 2 wind), area spell, final-beam charges.
  int playerBasicAttackID = 0, playerAreaAttackID = 0, playerIsFinalAttack = 0;
  /// Starting element levels (2 casts the stronger bolt).
  int playerFireLevel = 0, playerIceLevel = 0, playerWindLevel = 0;
  /// Where the hero starts, and where a retry puts it back.
  float player_start_pose_x = 0, player_start_pose_y = 0;

  // --- monsters ---------------------------------------------------------------------
  /// Anchors of positive (`spawnPoint`) and negative (`spawnPoint2`) spawn entries.
  eng::ObjectRef spawnPoint, spawnPoint2;
  /// Templates of monster kinds 1 to 7. A kind without a template spawns nothing and is not
  /// counted, so a level can still be cleared.
  eng::TemplateRef monster_goblin, monster_goblin_red, monster_imp, monster_imp_fire, monster_orc,
      monster_ent, monster_boss1;
  /// The spawn table the levels play (see kSpawnTable, its construction default).
  SpawnTable spawn_id = kSpawnTable;
  /// Walking speeds of kinds 1 to 6, in kind order.
  KindSpeeds monster_speeds = kMonsterSpeeds;

  // --- the round -------------------------------------------------------------------
  /// Seconds that must pass (strictly more) before the entry under the cursor spawns.
  float spawn_delay = 5;
  /// The victory banner of the current level has been shown.
  bool show_victory = false;

  /// Test-room item templates.
  eng::TemplateRef item_fire, item_fire_area, item_ice, item_ice_area, item_wind, item_wind_area,
      item_speed, item_final, item_core, item_power, item_hp, item_hp_regen, item_mp, item_mp_regen;
  /// Where each test-room item comes back (x, y), in the fields "<item field>_position".
  TestItemPositions testItemPositions = DefaultTestItemPositions();
  static TestItemPositions DefaultTestItemPositions();

  /// Its own fields; once in a scene, the game state's phase and phase entry among them.
  void fields(eng::FieldVisitor& v) override;
  /// The rest of the round's state, its own fields and the game state's, as named fields for
  /// readers of the whole game state (a run's state hash). Changes nothing.
  void stateFields(eng::FieldVisitor& v);
  /// A new round: the game state's phase back to defence, this controller published in it;
  /// the scene's world held still while home's question is open.
  void onAttach() override;
  std::string missingInScene(const eng::Scene& scene) const override;
  void setup() override;
  /// While the world is held (home's question is open) only the panels and the sound cues
  /// of its frame go on: the phases, the spawner and the test room wait.
  void frame() override;
  bool stepsWhilePaused() const override { return true; }
  void physicsStep() override;

  // --- operations -------------------------------------------------------------------
  void InitiateRound();
  /// Makes the hero the game state's `chosenHero` names from his template, with the starting
  /// values above. A scene whose controller has no template for him is refused as it loads;
  /// a controller made without one makes no hero.
  void InstantiatePlayer();
  void ControlPhase();
  void CheckGameOver();
  void DestroyAllMonsters();
  void testNextPhase();
  void ShowVictory();
  void HideVictory();
  void ShowDefeat();
  void HideDefeat();
  void ShowReturn();
  void HideReturn();
  /// Plays the source of every raised cue (source n + 1 for cue n, after the music) and lowers
  /// the cue; the held cue (Cue::audio_fire_area) plays again whenever its sound has ended.
  void ControlSounds();
  void ControlTestRoom();
  void RespawnTestItems();
  void ControlMainCam();

  // --- for other behaviours and tests ---------------------------------------------
  /// The controller of `scene` (the active object tagged "Manager"), or null.
  static GameManager* find(const eng::Scene& scene);
  /// The game state of its scene.
  GameState& state() const { return GameState::of(scene()); }
  /// The template field of `hero` (the mage's is `player`), or null when this round controller
  /// has none for him. `field` names it.
  const eng::TemplateRef* HeroTemplate(HeroChoice hero, const char** field = nullptr) const;
  /// The hero made at creation, or null before that.
  eng::Object* hero() const { return instPlayer.get(); }
  /// The Player behaviour of the hero, or null.
  Player* heroPlayer() const;
  /// Row of the spawn table a level plays: levels past the table repeat it from its first row.
  static int spawnRow(int level);
  /// The level factor a monster spawned now gets.
  float levelFactor() const { return levAdd * static_cast<float>(state().gameLevel - 1) + 1.0f; }
  bool defeated() const { return flag_defeat; }
  int spawnCursor() const { return spawn_id_add; }
  int spawnedCount() const { return current_spawn_num_all; }
  int spawnTotal() const { return spawn_num_all; }
  float levelStep() const { return levAdd; }
  /// The sound player's sources, in their attached order (0 is the music).
  const std::vector<eng::SoundSource*>& sources() const { return audios; }
  /// Makes the monster of a spawn entry at its anchor, scaled for the level; null when its
  /// kind has no template. The spawner counts it; a caller outside the spawner does not.
  eng::Object* Spawn(int entry);

 private:
  void EnterDefence();
  void RunSpawner();
  void ClearLevel();
  /// Defeat, for the core (`coreFell`) or the hero; the Core is named when both fall.
  void Defeat(bool coreFell);
  void ServeRetry();
  eng::Object* Canvas() const;
  /// The object of the play canvas's image element n, or null.
  eng::Object* CanvasImage(std::size_t n) const;
  eng::Object* FindCore() const;
  /// The return question's elements, shown or hidden every frame.
  void EnableReturn(bool on);

  /// The play canvas's image elements and the return panel's parts, looked up once for each
  /// canvas: its layout stays as loaded while it lives.
  struct CanvasParts {
    eng::ObjectRef canvas;
    std::vector<eng::UiImage*> images;
    std::vector<eng::UiImage*> returnImages;
    std::vector<eng::UiButton*> returnButtons;
    std::vector<eng::UiText*> returnTexts;
  };
  const CanvasParts& Parts() const;

  eng::ObjectRef instPlayer;
  float levAdd = 0;
  float levAddbyLev = 0.1f;
  int spawn_num_all = 1;
  int spawn_id_add = 0;
  float spawn_time = 0;
  int current_spawn_num_all = 0;
  bool flag_defeat = false;
  /// The last defeat was the Core's (else the hero's): what the defeat panel says.
  bool defeatCoreFell = true;
  bool isRespawn = false;
  std::vector<eng::SoundSource*> audios;
  mutable CanvasParts parts;
};

}  // namespace game
