/*
 * Runs the play field's round as a small state machine. Each unpaused frame goes through
 * ControlPhase, which enters or continues the phase held in the game state, lets the spawner walk
 * the level's row during defence, then tests for defeat and serves a retry. A phase change clears
 * flag_phase_start, so the next pass runs the new phase's entry once. Other behaviours steer the
 * round through flags in GameState, while the hero, the monsters and the test items are spawned
 * from templates. ControlSounds follows the phases in a frame, so a cue they raise is played in
 * that same frame.
 */
#include "game/flow/GameManager.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Core.h"
#include "game/items/Pickup.h"
#include "game/items/ShopButtons.h"
#include "game/player/Player.h"
#include "game/state/MonsterBase.h"
#include "game/ui/PlayCanvas.h"
#include "game/ui/Victory.h"

namespace game {

ENG_REGISTER(GameManager);
// Both operations are named as strings in callLater below, so a rename has to reach those calls
// too.
ENG_OPERATION(GameManager, testNextPhase);
ENG_OPERATION(GameManager, RespawnTestItems);

namespace {

// A null object gives an empty list, so the panel code can pass a missing panel on and simply
// enable nothing.
template <class T>
std::vector<T*> Beneath(eng::Object* o) {
  return o ? o->getAllBeneath<T>() : std::vector<T*>{};
}
template <class T>
void Enable(const std::vector<T*>& elements, bool on) {
  for (T* e : elements) e->enabled = on;
}
template <class T>
void EnableFirst(const std::vector<T*>& elements, bool on) {
  if (!elements.empty()) elements.front()->enabled = on;
}

// Multiplies a spawned monster's strength by the level factor and sets its walking speed.
void ScaleMonster(eng::Object& o, int kind, float factor, int level,
                  const GameManager::KindSpeeds& speeds) {
  MonsterBase* m = o.get<MonsterBase>();
  if (!m) return;
  m->ScaleForLevel(factor, level);
  // Kinds count from 1, so kind 3 reads speeds[2]. The array holds six entries, and the test also
  // keeps kind 7 from reading past its end.
  if (kind != 7) m->speed_default = speeds[kind - 1];  // the boss walks at its own speed
}

// The template is held as a pointer to member, so one shared row gives the template of whichever
// controller applies it with this->*.
struct HeroTemplateField {
  HeroChoice hero;
  eng::TemplateRef GameManager::*templ;
  const char* field;
};

// Each hero the round controller can make and his template's field. A new hero adds his row
// and his field.
const HeroTemplateField kHeroTemplates[] = {
    {HeroChoice::mage, &GameManager::player, "player"},
};

// A row's index is also the index into testItemPositions, so the order of the rows ties each item
// to its place. The x and y here are only that place's default.
struct TestItem {
  bool GameState::*flag;
  eng::TemplateRef GameManager::*templ;
  const char* field;
  const char* position;
  float x, y;
  const char* name;
  bool floats;
};

// The test room's items: the flag a taken one raises, its template field, where it comes back,
// its name and whether it floats.
const TestItem kTestItems[] = {
    {&GameState::fireRespawn, &GameManager::item_fire, "item_fire", "item_fire_position", 59, -9.5f,
     "Item_Fire", true},
    {&GameState::fireAreaRespawn, &GameManager::item_fire_area, "item_fire_area",
     "item_fire_area_position", 67, -9.5f, "Item_Area_Fire", false},
    {&GameState::iceRespawn, &GameManager::item_ice, "item_ice", "item_ice_position", 59, -6.5f,
     "Item_Ice", true},
    {&GameState::iceAreaRespawn, &GameManager::item_ice_area, "item_ice_area",
     "item_ice_area_position", 67, -6.5f, "Item_Area_Ice", false},
    {&GameState::windRespawn, &GameManager::item_wind, "item_wind", "item_wind_position", 59, -3.5f,
     "Item_Wind", true},
    {&GameState::windAreaRespawn, &GameManager::item_wind_area, "item_wind_area",
     "item_wind_area_position", 67, -3.5f, "Item_Area_Wind", false},
    {&GameState::speedRespawn, &GameManager::item_speed, "item_speed", "item_speed_position", 59,
     -12.5f, "Item_Speed", false},
    {&GameState::finalRespawn, &GameManager::item_final, "item_final", "item_final_position", 63,
     -0.5f, "Item_Final", false},
    {&GameState::powerRespawn, &GameManager::item_power, "item_power", "item_power_position", 62,
     -3.5f, "Item_Power", false},
    {&GameState::coreRespawn, &GameManager::item_core, "item_core", "item_core_position", 64, -3.5f,
     "Item_Core", false},
    {&GameState::hpRespawn, &GameManager::item_hp, "item_hp", "item_hp_position", 62, -9.5f,
     "Item_HP", false},
    {&GameState::hRegenRespawn, &GameManager::item_hp_regen, "item_hp_regen",
     "item_hp_regen_position", 64, -9.5f, "Item_HP_Regen", false},
    {&GameState::mpRespawn, &GameManager::item_mp, "item_mp", "item_mp_position", 62, -6.5f,
     "Item_MP", false},
    {&GameState::mRegenRespawn, &GameManager::item_mp_regen, "item_mp_regen",
     "item_mp_regen_position", 64, -6.5f, "Item_MP_Regen", false},
};

// Loops run to kTestItemCount over this table and testItemPositions together, so a row added
// without raising the count has to stop the build.
static_assert(std::size(kTestItems) == GameManager::kTestItemCount);

// Marks a test-room item so that it comes back when taken.
void MarkTestItem(eng::Object& item) {
  if (Pickup* p = item.get<Pickup>()) p->isTestItem = true;
}

}  // namespace

void GameManager::fields(eng::FieldVisitor& v) {
  v.field("player", player);
  v.field("playerLoaded", playerLoaded);
  v.field("playerHP", playerHP);
  v.field("playerHPRegen", playerHPRegen);
  v.field("playerMP", playerMP);
  v.field("playerMPRegen", playerMPRegen);
  v.field("playerPower", playerPower);
  v.field("playerBasicAttackID", playerBasicAttackID);
  v.field("playerAreaAttackID", playerAreaAttackID);
  v.field("playerIsFinalAttack", playerIsFinalAttack);
  v.field("playerFireLevel", playerFireLevel);
  v.field("playerIceLevel", playerIceLevel);
  v.field("playerWindLevel", playerWindLevel);
  v.field("player_start_pose_x", player_start_pose_x);
  v.field("player_start_pose_y", player_start_pose_y);
  v.field("spawnPoint", spawnPoint);
  v.field("spawnPoint2", spawnPoint2);
  v.field("monster_goblin", monster_goblin);
  v.field("monster_goblin_red", monster_goblin_red);
  v.field("monster_imp", monster_imp);
  v.field("monster_imp_fire", monster_imp_fire);
  v.field("monster_orc", monster_orc);
  v.field("monster_ent", monster_ent);
  v.field("monster_boss1", monster_boss1);
  // The nested arrays are passed as one block of 10 by 20 cells from the first cell. The range
  // follows from the entries: seven kinds, with the sign choosing the anchor.
  v.field("spawn_id", eng::Cells<int>{spawn_id[0].data(), kSpawnRows, kSpawnColumns},
          eng::Range{-7, 7});
  v.field("monster_speeds", eng::Cells<float>{monster_speeds.data(), 0, kWalkingKinds},
          eng::Range{0, 1000});
  v.field("spawn_delay", spawn_delay);
  // The phase is the game's (GameState) and has no designer value: a controller not yet in a
  // scene has none to list.
  GameState* st = inScene() ? &state() : nullptr;
  if (st) v.field("current_phase", st->current_phase);
  v.field("show_victory", show_victory);
  if (st) v.field("flag_phase_start", st->flag_phase_start);
  v.field("item_fire", item_fire);
  v.field("item_fire_area", item_fire_area);
  v.field("item_ice", item_ice);
  v.field("item_ice_area", item_ice_area);
  v.field("item_wind", item_wind);
  v.field("item_wind_area", item_wind_area);
  v.field("item_speed", item_speed);
  v.field("item_final", item_final);
  v.field("item_core", item_core);
  v.field("item_power", item_power);
  v.field("item_hp", item_hp);
  v.field("item_hp_regen", item_hp_regen);
  v.field("item_mp", item_mp);
  v.field("item_mp_regen", item_mp_regen);
  // These field names come from the item table, so cell pair i belongs to the item in row i.
  for (std::size_t i = 0; i < kTestItemCount; ++i)
    v.field(kTestItems[i].position, eng::Cells<float>{testItemPositions[i].data(), 0, 2});
}

void GameManager::stateFields(eng::FieldVisitor& v) {
  GameState& st = state();
  v.field("gameLevel", st.gameLevel);
  v.field("flag_home", st.flag_home);
  v.field("flag_retry", st.flag_retry);
  v.field("monster_lives", st.monster_lives);
  // Each respawn flag goes out under its item's template field name. The cues after them share the
  // single name "audio", so only their order tells them apart.
  for (const TestItem& t : kTestItems) v.field(t.field, st.*t.flag);
  for (bool& cue : st.cues) v.field("audio", cue);
  v.field("instPlayer", instPlayer);
  v.field("levAdd", levAdd);
  v.field("levAddbyLev", levAddbyLev);
  v.field("spawn_num_all", spawn_num_all);
  std::vector<int> table;
  // The rows are copied end to end, so column c of row r lands at r * 20 + c. In the default table
  // the second entry of level 3, -3, is at index 41.
  for (const auto& row : spawn_id) table.insert(table.end(), row.begin(), row.end());
  v.field("spawn_id", table);
  v.field("spawn_id_add", spawn_id_add);
  v.field("spawn_time", spawn_time);
  v.field("current_spawn_num_all", current_spawn_num_all);
  v.field("flag_defeat", flag_defeat);
  v.field("defeatCoreFell", defeatCoreFell);
  v.field("isRespawn", isRespawn);
}

// The result points into this controller, so it must not outlive it. A non-null result can still
// be an unset template, which is why callers test both the pointer and what it refers to.
const eng::TemplateRef* GameManager::HeroTemplate(HeroChoice hero, const char** field) const {
  for (const HeroTemplateField& h : kHeroTemplates)
    if (h.hero == hero) {
      if (field) *field = h.field;
      return &(this->*h.templ);
    }
  return nullptr;
}

// Reports the first requirement that fails, worded as the thing the scene lacks, and an empty
// string when all are met. Later checks rely on earlier ones: the template's root is looked at
// only once the template is known to be set.
std::string GameManager::missingInScene(const eng::Scene& scene) const {
  const HeroChoice chosen = state().chosenHero;
  const char* field = nullptr;
  const eng::TemplateRef* hero = HeroTemplate(chosen, &field);
  if (!hero) {
    std::string heroes;
    for (const HeroTemplateField& h : kHeroTemplates)
      heroes += (heroes.empty() ? "" : ", ") + HeroName(h.hero);
    return "a hero template for the chosen hero, " + HeroName(chosen) +
           ", but the round controller makes only " + heroes;
  }
  if (!*hero || !hero->tpl->root().get<Player>())
    return std::string("a hero template with a Player in the field \"") + field + "\"";
  eng::Object* core = scene.findWithTag("Core");
  if (!core || !core->get<Core>()) return "an object tagged \"Core\" with a Core";
  if (!spawnPoint || !spawnPoint2) return "both spawn anchors \"spawnPoint\" and \"spawnPoint2\"";
  if (object().getAll<eng::SoundSource>().size() < kCueCount + 1)
    return std::to_string(kCueCount + 1) +
           " sound sources on the controller (music, then one per sound cue)";
  // A test room's items come back from these templates once taken.
  for (const eng::Object* o : scene.objects()) {
    // One marked item is enough to require all the item templates. The answer would be the same
    // for every further marked item, so the search ends after the first.
    const Pickup* item = o->get<Pickup>();
    if (!item || !item->isTestItem) continue;
    for (const TestItem& t : kTestItems)
      if (!(this->*t.templ))
        return std::string("the test room item's template in the field \"") + t.field + "\"";
    break;
  }
  eng::Object* canvas = FindPlayCanvas(scene);
  if (!canvas) return std::string("an object named \"") + kPlayCanvasName + "\"";
  if (std::string wrong = CheckPlayCanvas(*canvas); !wrong.empty())
    return std::string("a play canvas \"") + kPlayCanvasName +
           "\" laid out as the game expects: " + wrong;
  return {};
}

GameManager* GameManager::find(const eng::Scene& scene) {
  static const eng::KeptTag kManager{"Manager"};
  eng::Object* o = scene.findWithTag(kManager);
  return o ? o->get<GameManager>() : nullptr;
}

Player* GameManager::heroPlayer() const {
  eng::Object* h = instPlayer.get();
  return h ? h->get<Player>() : nullptr;
}

GameManager::TestItemPositions GameManager::DefaultTestItemPositions() {
  TestItemPositions at{};
  for (std::size_t i = 0; i < kTestItemCount; ++i) at[i] = {kTestItems[i].x, kTestItems[i].y};
  return at;
}

// Levels count from 1: level 1 plays row 0, level 10 row 9 and level 11 row 0 again. A level below
// 1 would give a negative row, because % keeps the sign of its left operand.
int GameManager::spawnRow(int level) { return (level - 1) % kSpawnRows; }

// clang-format off
const GameManager::SpawnTable GameManager::kSpawnTable = {{
    {1, 0, 1, 0, 1, 0, -1, 0, -1, 0, -1, 0, 1, 0, -1, 0, 1, 0, -1, 0},
    {1, 0, 1, 0, -1, 0, -1, 0, 1, -3, 1, 0, 1, -3, -3, 0, 3, -3, -3, 0},
    {3, -3, 0, 4, 0, 4, 4, 0, -1, -4, 0, 3, 4, 0, -1, 3, -4, 0, 0, 0},
    {1, 0, 1, 0, 2, 0, 2, 3, 0, -2, 3, 0, 2, 4, 0, 2, -3, 4, 0, 0},
    {2, 0, -2, 0, 2, -3, 0, 2, 4, 0, 5, 0, 5, -3, 0, 5, -3, 4, 0, 0},
    {2, 0, 2, 0, 5, 0, -5, 0, 6, 0, 6, -3, 0, 6, 4, 0, 6, -3, 4, 0},
    {2, 4, 0, 2, -3, 4, 0, 5, 4, 0, 6, -3, 4, 0, 6, 5, 4, -3, -3, 0},
    {3, -3, 4, -4, 0, 3, -3, 3, -3, 4, -4, 4, -4, 0, 6, 4, 4, -3, -3, 0},
    {3, -3, 3, -3, 4, -4, 4, -4, 0, 5, -3, -3, 4, 0, 5, -3, 4, -4, 4, 0},
    {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
}};
// clang-format on

eng::Object* GameManager::Canvas() const { return FindPlayCanvas(scene()); }

// Lookups are kept because the return panel is switched every frame. The cache is mutable so that
// const callers can fill it.
const GameManager::CanvasParts& GameManager::Parts() const {
  eng::Object* canvas = Canvas();
  // A missing canvas never counts as a match. The lists are then rebuilt empty, so element
  // pointers from an earlier canvas are not handed out.
  if (parts.canvas.get() == canvas && canvas) return parts;
  parts = {};
  parts.canvas = canvas;
  parts.images = Beneath<eng::UiImage>(canvas);
  if (eng::UiImage* panel = At(parts.images, kReturnPanel)) {
    parts.returnImages = panel->object().getAllBeneath<eng::UiImage>();
    parts.returnButtons = panel->object().getAllBeneath<eng::UiButton>();
    parts.returnTexts = panel->object().getAllBeneath<eng::UiText>();
  }
  return parts;
}

eng::Object* GameManager::CanvasImage(std::size_t n) const {
  eng::UiImage* image = At(Parts().images, n);
  return image ? &image->object() : nullptr;
}

// --- creation -----------------------------------------------------------------------

void GameManager::onAttach() {
  GameState& st = state();
  st.current_phase = kPhaseDefence;
  // With the flag down, the first unpaused frame runs EnterDefence before anything spawns.
  st.flag_phase_start = false;
  st.manager = &object();
  // The condition holds a reference to the game state, not a copy of the flag, so it sees each
  // later change of flag_home.
  scene().holdWorldWhile([&st] { return st.flag_home; });
}

void GameManager::setup() {
  // The attached order matters: index 0 is the music and cue i plays index i + 1.
  audios = object().getAll<eng::SoundSource>();
  InitiateRound();
  InstantiatePlayer();
}

void GameManager::InitiateRound() {
  HideVictory();
  HideDefeat();
  HideReturn();
}

void GameManager::InstantiatePlayer() {
  // Two cases end here without a hero: no table row for the chosen one, or a row whose template is
  // unset.
  const eng::TemplateRef* templ = HeroTemplate(state().chosenHero);
  if (!templ || !*templ) return;
  eng::Object& hero =
      scene().spawn(*templ, {player_start_pose_x, player_start_pose_y, 0}, object().rotation());
  hero.setName("Player");
  instPlayer = &hero;
  // The hero is published in the game state as well as kept in instPlayer, which the retry and the
  // position update use.
  state().hero = &hero;
  if (Player* p = hero.get<Player>()) {
    // Health and mana start full, since the limit and the current value are set from the same
    // number. These values replace whatever the template carried.
    p->health = p->healthMax = playerHP;
    p->healthRegen = playerHPRegen;
    p->mana = p->manaMax = playerMP;
    p->manaRegen = playerMPRegen;
    p->power = playerPower;
    p->basicAttack = playerBasicAttackID;
    p->areaAttack = playerAreaAttackID;
    p->fireLevel = playerFireLevel;
    p->iceLevel = playerIceLevel;
    p->windLevel = playerWindLevel;
    p->isFinalAttack = playerIsFinalAttack;
  }
  playerLoaded = true;
}

// --- each frame and physics step ------------------------------------------------------

void GameManager::frame() {
  if (!scene().clock().paused) {
    ControlTestRoom();
    ControlPhase();
  }
  // Sounds and the return panel are handled outside the pause test, because the question that
  // holds the world must itself still appear and be closed.
  ControlSounds();
  if (state().flag_home)
    ShowReturn();
  else
    HideReturn();
}

void GameManager::physicsStep() {
  if (!flag_defeat) ControlMainCam();
}

void GameManager::ControlPhase() {
  GameState& st = state();
  if (!flag_defeat) {
    switch (st.current_phase) {
      case kPhaseTravel:
        // Travel lasts only until the deferred call runs. The flag is raised so that later frames
        // do not queue a second call, and testNextPhase lowers it again for the next phase.
        if (!st.flag_phase_start) {
          eng::Log::debug("[GameLevel " + std::to_string(st.gameLevel) + "]Phase 2: Treval");
          callLater("testNextPhase", 0);
          st.flag_phase_start = true;
        }
        break;
      case kPhaseDefence:
        if (!st.flag_phase_start) EnterDefence();
        // The level's clock stops once the victory banner is up, so waiting for the banner does
        // not count. EnterDefence has already reset the tally, so the entry frame is counted.
        if (!show_victory) st.tally.seconds += deltaTime();
        RunSpawner();
        break;
      case kPhaseReady:
        if (!st.flag_phase_start) {
          eng::Log::debug("[GameLevel " + std::to_string(st.gameLevel) + "]Phase 0: Ready Phase");
          st.flag_phase_start = true;
          eng::Object* shop = CanvasImage(kShopPanel);
          Enable(Beneath<eng::UiImage>(shop), true);
          Enable(Beneath<eng::UiText>(shop), true);
          Enable(Beneath<eng::UiButton>(shop), true);
        } else {
          ShopButtons::RefreshPanel(scene());
        }
        break;
      default:
        break;
    }
    // Runs in every phase, after the phase's own work, until a defeat is declared.
    CheckGameOver();
  }
  // Tested outside the defeat check, because after a defeat this is the one part of the method
  // that still acts.
  if (st.flag_retry) ServeRetry();
}

void GameManager::EnterDefence() {
  GameState& st = state();
  const int gameLevel = st.gameLevel;
  eng::Object* shop = CanvasImage(kShopPanel);
  Enable(Beneath<eng::UiText>(shop), false);
  Enable(Beneath<eng::UiButton>(shop), false);
  Enable(Beneath<eng::UiImage>(shop), false);
  eng::Log::debug("[GameLevel " + std::to_string(gameLevel) + "]Phase 1: Defense Phase");
  if (eng::UiText* round = At(Beneath<eng::UiText>(Canvas()), kRoundText))
    round->text = "Round " + std::to_string(gameLevel);
  spawn_num_all = 0;
  current_spawn_num_all = 0;
  st.monster_lives = 0;
  st.tally.reset();  // a new level, or the same one again after a retry
  // The step grows on entering levels 1, 11, 21 and so on. With levAddbyLev at 0.1 and each
  // entered once, level 3 gets the factor 0.1 * 2 + 1 = 1.2, and level 11 gets 0.2 * 10 + 1 = 3.
  if (gameLevel % 10 == 1) levAdd += levAddbyLev;
  // Barriers are left out of the total, so the default row of level 1 counts 10 entries out of its
  // 20 columns.
  for (int e : spawn_id[spawnRow(gameLevel)])
    if (e != 0) ++spawn_num_all;
  spawn_time = 0;
  spawn_id_add = 0;
  st.flag_phase_start = true;
}

void GameManager::RunSpawner() {
  GameState& st = state();
  // The cursor stays on the row; past its last column the row reads as a closing barrier.
  const auto& row = spawn_id[spawnRow(st.gameLevel)];
  // An entry waits for the delay, a 0 waits for the field to empty. The default row of level 3
  // starts 3, -3, 0: two monsters one delay apart, then nothing more until both are gone.
  int e = spawn_id_add < kSpawnColumns ? row[spawn_id_add] : 0;
  if (e != 0) {
    // Time gathers only while the cursor is on an entry. Since it is zeroed at each spawn, the
    // entry after a barrier waits the full delay from the moment the barrier opens.
    spawn_time += deltaTime();
    if (spawn_time > spawn_delay && current_spawn_num_all < spawn_num_all) {
      // An entry that makes no monster still counts as spawned, otherwise the total would never be
      // reached. It is not added to the living, because nothing would ever take it off and the
      // next barrier would stay shut.
      const bool made = Spawn(e) != nullptr;
      current_spawn_num_all += 1;
      if (made) st.monster_lives += 1;
      spawn_time = 0;
      spawn_id_add += 1;
    }
    return;
  }
  if (st.monster_lives > 0) return;
  // Passes a barrier only while entries remain. In the boss row 7, 0, 0 and so on, the count is
  // already 1 of 1 at the first 0, so the trailing zeros are not walked and the level is cleared.
  if (current_spawn_num_all < spawn_num_all) {
    spawn_id_add += 1;
    return;
  }
  ClearLevel();
}

// Called every frame once the row is done and the field is empty. The first call shows the banner,
// later ones wait for it to end, and the last one moves the game on.
void GameManager::ClearLevel() {
  GameState& st = state();
  eng::Log::debug("[GameLevel " + std::to_string(st.gameLevel) + "] is Cleared.");
  if (!show_victory) {
    ShowVictory();
    show_victory = true;
    return;
  }
  eng::Object* banner = CanvasImage(kVictoryBanner);
  Victory* v = banner ? banner->get<Victory>() : nullptr;
  if (!v || !v->victory_end) return;
  show_victory = false;
  HideVictory();
  // The level rises before travel and ready, so those phases already belong to the coming level.
  // ShowVictory ran earlier and still saw the number of the level just cleared.
  st.gameLevel += 1;
  st.flag_phase_start = false;
  spawn_time = 0;
  current_spawn_num_all = 0;
  st.current_phase += 1;
}

// The size of the entry is the kind and its sign picks the anchor and the side. Entry -4 puts kind
// 4 one unit left of spawnPoint2; entry 6 puts kind 6 1.5 units right of spawnPoint and half a
// unit up.
eng::Object* GameManager::Spawn(int entry) {
  int kind = std::abs(entry);
  const eng::TemplateRef* kinds[] = {&monster_goblin,   &monster_goblin_red, &monster_imp,
                                     &monster_imp_fire, &monster_orc,        &monster_ent,
                                     &monster_boss1};
  // The range test must come first, since the kind indexes the array. An entry of 0 or beyond 7
  // either way gives null, as does a missing anchor below.
  if (kind < 1 || kind > 7 || !*kinds[kind - 1]) return nullptr;
  eng::Object* anchor = (entry > 0 ? spawnPoint : spawnPoint2).get();
  if (!anchor) return nullptr;
  float side = entry > 0 ? 1.0f : -1.0f;
  bool big = kind >= 5;
  eng::Vec3 at = anchor->position();
  at.x += side * (big ? 1.5f : 1.0f);
  if (big) at.y += 0.5f;
  at.z = 0;
  eng::Object& m = scene().spawn(*kinds[kind - 1], at, object().rotation());
  ScaleMonster(m, kind, levelFactor(), state().gameLevel, monster_speeds);
  return &m;
}

void GameManager::CheckGameOver() {
  static const eng::KeptTag kCore{"Core"};
  eng::Object* coreObject = scene().findWithTag(kCore);
  Core* core = coreObject ? coreObject->get<Core>() : nullptr;
  // The Core is tested first and Defeat raises flag_defeat at once, so when both fall in one frame
  // the hero's test below fails and the Core is the one named.
  if (core && core->health <= 0 && !flag_defeat) Defeat(true);
  Player* hero = heroPlayer();
  // The hero counts as fallen when his isActive goes false, not when his health reaches zero.
  if (hero && !hero->isActive && !flag_defeat) Defeat(false);
}

void GameManager::Defeat(bool coreFell) {
  flag_defeat = true;
  // Must be set before ShowDefeat, which picks the line and the picture from it.
  defeatCoreFell = coreFell;
  ShowDefeat();
  DestroyAllMonsters();
}

void GameManager::DestroyAllMonsters() {
  for (eng::Object* m : scene().findAllWithTag("Monster")) scene().remove(*m);
}

// Restarts the current level rather than the game: gameLevel is untouched, and the lowered phase
// flag with the phase set to defence makes the next pass run EnterDefence, which resets the
// cursor, the counts and the tally.
void GameManager::ServeRetry() {
  GameState& st = state();
  flag_defeat = false;
  st.flag_retry = false;
  st.flag_phase_start = false;
  // A defeat can fall while the victory banner runs (a blow or a spell still in flight after
  // the last monster went): the level starts again, so the banner goes and its clock too, or
  // the next clear would leave at once.
  show_victory = false;
  HideVictory();
  if (eng::Object* hero = instPlayer.get()) {
    if (Player* p = hero->get<Player>()) {
      p->health = p->healthMax;
      p->mana = p->manaMax;
      p->isInvincible = false;
      p->isDeath = false;
      p->isActive = true;
      // Each retry adds one final-beam charge to what he has left.
      p->isFinalAttack += 1;
      p->isAttack = false;
      // A jump asked for while he lay dead is no jump now. Held buttons stay as they are:
      // their releases reach him whatever his state, so what is held now is what is set.
      p->key_jump = false;
    }
    hero->setPosition({player_start_pose_x, player_start_pose_y, 0});
    hero->setActive(true);
  }
  if (eng::Object* coreObject = FindCore()) {
    if (Core* core = coreObject->get<Core>()) {
      core->health = core->health_max;
      if (eng::Sprite* s = core->coreSprite()) s->enabled = true;
    }
  }
  st.current_phase = kPhaseDefence;
  HideDefeat();
}

eng::Object* GameManager::FindCore() const {
  // The core is found among inactive objects too: a retry must restore it whatever befell it.
  for (eng::Object* o : scene().objects())
    if (o->tag() == "Core" && !o->removing() && o->get<Core>()) return o;
  return nullptr;
}

void GameManager::testNextPhase() {
  GameState& st = state();
  // Lowered together with the phase change, or the new phase would skip its entry. Past travel the
  // phase wraps round to ready.
  st.flag_phase_start = false;
  st.current_phase = st.current_phase < kPhaseTravel ? st.current_phase + 1 : kPhaseReady;
}

// --- panels -----------------------------------------------------------------------------

void GameManager::ShowVictory() {
  eng::Object* banner = CanvasImage(kVictoryBanner);
  if (!banner) return;
  if (Victory* v = banner->get<Victory>()) v->onoff = true;
  state().raise(Cue::audio_victory);
  Enable(Beneath<eng::UiImage>(banner), true);
  std::vector<eng::UiText*> texts = Beneath<eng::UiText>(banner);
  // Only the first line is shown for an ordinary level. The second is kept for levels 10, 20 and
  // so on, and HideVictory puts both away.
  EnableFirst(texts, true);
  // After the last row of the table the game goes on with the rows again; the banner says so.
  if (texts.size() > 1 && state().gameLevel % kSpawnRows == 0) {
    texts[1]->text = kGameCompleteLine;
    texts[1]->enabled = true;
  }
}

void GameManager::HideVictory() {
  eng::Object* banner = CanvasImage(kVictoryBanner);
  if (!banner) return;
  if (Victory* v = banner->get<Victory>()) {
    v->onoff = false;
    // ClearLevel waits for this flag, so it has to be down before the next banner or that one
    // would be dismissed at once.
    v->victory_end = false;
  }
  Enable(Beneath<eng::UiImage>(banner), false);
  std::vector<eng::UiText*> texts = Beneath<eng::UiText>(banner);
  EnableFirst(texts, false);
  if (texts.size() > 1) texts[1]->enabled = false;
}

void GameManager::ShowDefeat() {
  state().raise(Cue::audio_defeat);
  eng::Object* panel = CanvasImage(kDefeatPanel);
  Enable(Beneath<eng::UiImage>(panel), true);
  std::vector<eng::UiText*> texts = Beneath<eng::UiText>(panel);
  Enable(texts, true);
  EnableFirst(Beneath<eng::UiButton>(panel), true);
  // The panel says which fell, and shows only its picture.
  if (texts.size() > kDefeatLine) texts[kDefeatLine]->text = defeatCoreFell ? kCoreFell : kHeroFell;
  // This has to follow the call that enables all the panel's images, since it switches the wrong
  // one of the two icons off again.
  for (eng::UiImage* image : Beneath<eng::UiImage>(panel)) {
    const std::string& name = image->object().name();
    if (name == kDefeatCoreIcon) image->enabled = defeatCoreFell;
    if (name == kDefeatHeroIcon) image->enabled = !defeatCoreFell;
  }
}

void GameManager::HideDefeat() {
  eng::Object* panel = CanvasImage(kDefeatPanel);
  Enable(Beneath<eng::UiImage>(panel), false);
  Enable(Beneath<eng::UiText>(panel), false);
  EnableFirst(Beneath<eng::UiButton>(panel), false);
}

void GameManager::ShowReturn() { EnableReturn(true); }

void GameManager::HideReturn() { EnableReturn(false); }

void GameManager::EnableReturn(bool on) {
  const CanvasParts& p = Parts();
  Enable(p.returnImages, on);
  Enable(p.returnButtons, on);
  Enable(p.returnTexts, on);
}

// --- sound cues -------------------------------------------------------------------------

void GameManager::ControlSounds() {
  GameState& st = state();
  for (std::size_t i = 0; i < kCueCount; ++i) {
    const Cue cue = CueAt(i);
    // A cue without a source gets null here. It is still lowered below, so it does not stay raised
    // from frame to frame.
    eng::SoundSource* source = i + 1 < audios.size() ? audios[i + 1] : nullptr;
    if (cue == Cue::audio_fire_area) {
      // Held by the fire wall while it burns: the sound repeats until the first piece ends,
      // and waits while the wall stands still.
      if (st.raised(cue) && source && !source->isPlaying() && !scene().clock().paused)
        source->play();
      continue;
    }
    if (!st.raised(cue)) continue;
    st.lower(cue);
    if (source) source->play();
  }
}

// --- test room ----------------------------------------------------------------------------

void GameManager::ControlTestRoom() {
  const GameState& st = state();
  for (bool GameState::*flag :
       {&GameState::powerRespawn, &GameState::hpRespawn, &GameState::hRegenRespawn,
        &GameState::mpRespawn, &GameState::mRegenRespawn, &GameState::coreRespawn,
        &GameState::fireRespawn, &GameState::iceRespawn, &GameState::windRespawn,
        &GameState::fireAreaRespawn, &GameState::iceAreaRespawn, &GameState::windAreaRespawn,
        &GameState::speedRespawn, &GameState::finalRespawn}) {
    // One pending call serves every flag, so isRespawn blocks a second one. An item taken during
    // the wait comes back with the same call, after less than a full second.
    if (st.*flag && !isRespawn) {
      eng::Log::debug("GameManager - Ready to Respawn Items");
      isRespawn = true;
      callLater("RespawnTestItems", 1);
      return;
    }
  }
}

void GameManager::RespawnTestItems() {
  GameState& st = state();
  for (std::size_t i = 0; i < kTestItemCount; ++i) {
    const TestItem& t = kTestItems[i];
    // Only taken items are made again; the others still lie in the room and would be doubled.
    if (!(st.*t.flag)) continue;
    const eng::TemplateRef& ref = this->*t.templ;
    if (ref) {
      const auto& [x, y] = testItemPositions[i];
      eng::Object& item = scene().spawn(ref, {x, y, 0}, object().rotation());
      item.setName(t.name);
      MarkTestItem(item);
      // A gem of the room hangs where it is, like the first one did.
      if (t.floats)
        if (eng::Body* b = item.get<eng::Body>()) b->setStatic(true);
    }
    // Lowered even when there is no template to spawn from, otherwise ControlTestRoom would ask
    // for another call again and again.
    st.*t.flag = false;
  }
  // Lowered after all items are served, which lets the next taken one start a new wait.
  isRespawn = false;
}

// --- camera -------------------------------------------------------------------------------

void GameManager::ControlMainCam() {
  // Publishes the hero's position in the game state and moves no camera itself. physicsStep skips
  // it after a defeat, so the last position stands until a retry.
  if (eng::Object* hero = instPlayer.get()) {
    eng::Vec3 p = hero->position();
    GameState& st = state();
    st.posx = p.x;
    st.posy = p.y;
  }
}

}  // namespace game
