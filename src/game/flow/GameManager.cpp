#include "game/flow/GameManager.h"

#include "engine/core/GlobalState.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/player/Player.h"

namespace game {

ENG_REGISTER(GameManager);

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
  v.field("spawn_delay", spawn_delay);
  v.field("current_phase", current_phase);
  v.field("show_victory", show_victory);
  v.field("flag_phase_start", flag_phase_start);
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
}

GameManager* GameManager::find(const eng::Scene& scene) {
  eng::Object* o = scene.findWithTag("Manager");
  return o ? o->get<GameManager>() : nullptr;
}

Player* GameManager::heroPlayer() const {
  eng::Object* h = instPlayer.get();
  return h ? h->get<Player>() : nullptr;
}

int GameManager::spawnRow(int level) { return (level - 1) % kSpawnRows; }

void GameManager::ResetGlobals() {
  gameLevel = 1;
  flag_home = flag_retry = false;
  monster_lives = 0;
  for (bool* f : {&powerRespawn, &hpRespawn, &hRegenRespawn, &mpRespawn, &mRegenRespawn,
                  &coreRespawn, &fireRespawn, &iceRespawn, &windRespawn, &fireAreaRespawn,
                  &iceAreaRespawn, &windAreaRespawn, &speedRespawn, &finalRespawn})
    *f = false;
  for (bool* f :
       {&audio_fire, &audio_fire_hit, &audio_ice, &audio_ice_hit, &audio_wind, &audio_wind_hit,
        &audio_fire_area, &audio_ice_area, &audio_ice_area_hit, &audio_wind_area, &audio_laser,
        &audio_laser_hit, &audio_player_jump, &audio_coin_drop, &audio_coin_take, &audio_buttons,
        &audio_victory, &audio_defeat})
    *f = false;
}

static const bool kGlobalsReset = eng::GlobalState::onReset(&GameManager::ResetGlobals);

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

// The phase machine and the panels follow in the next change; until then the controller
// only holds its state.
void GameManager::setup() {}
void GameManager::frame() {}
void GameManager::physicsStep() {}

}  // namespace game
