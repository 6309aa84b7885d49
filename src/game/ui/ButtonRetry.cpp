#include "game/ui/ButtonRetry.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/flow/GameManager.h"

namespace game {

ENG_REGISTER(ButtonRetry);
ENG_OPERATION(ButtonRetry, OnClickRetry);
ENG_OPERATION(ButtonRetry, OnClickHome);
ENG_OPERATION(ButtonRetry, OnClickHome_Y);
ENG_OPERATION(ButtonRetry, OnClickHome_N);

void ButtonRetry::OnClickRetry() { GameManager::flag_retry = true; }

void ButtonRetry::OnClickHome() { GameManager::flag_home = true; }

// The level reached is class-wide state: it survives the trip to the start screen and back.
void ButtonRetry::OnClickHome_Y() {
  GameManager::flag_home = false;
  scene().services().pendingScene = "StartScene";
}

void ButtonRetry::OnClickHome_N() { GameManager::flag_home = false; }

}  // namespace game
