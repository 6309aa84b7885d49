#pragma once
// The speed pickup: a walking hero starts to run, half as fast again; a running one gains nothing.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_Speed : public Pickup {
  ENG_COMPONENT(Item_Speed)
 public:
  Item_Speed() : Pickup(&GameState::speedRespawn, Touch::kTrigger) {}
};

}  // namespace game
