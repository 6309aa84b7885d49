#pragma once
// The power pickup: adds a tenth to the power every spell of the hero is multiplied by.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_Power : public Pickup {
  ENG_COMPONENT(Item_Power)
 public:
  Item_Power() : Pickup(&GameState::powerRespawn, Touch::kTrigger) {}
};

}  // namespace game
