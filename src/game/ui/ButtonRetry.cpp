#include "game/ui/ButtonRetry.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/state/GameState.h"

namespace game {

ENG_REGISTER(ButtonRetry);
ENG_OPERATION(ButtonRetry, OnClickRetry);
ENG_OPERATION(ButtonRetry, OnClickHome);
ENG_OPERATION(ButtonRetry, OnClickHome_Y);
ENG_OPERATION(ButtonRetry, OnClickHome_N);

void ButtonRetry::OnClickRetry() { GameState::of(scene()).flag_retry = true; }

void ButtonRetry::OnClickHome() { GameState::of(scene()).flag_home = true; }

// The level reached is the game state's: it survives the trip to the start screen and back.
void ButtonRetry::OnClickHome_Y() {
  GameState::of(scene()).flag_home = false;
  scene().services().pendingScene = "StartScene";
}

void ButtonRetry::OnClickHome_N() { GameState::of(scene()).flag_home = false; }

}  // namespace game
