#pragma once
// The power pickup: adds a tenth to the power every spell of the hero is multiplied by.
#include "game/flow/GameManager.h"
#include "game/items/Pickup.h"

namespace game {

class Item_Power : public Pickup {
  ENG_COMPONENT(Item_Power)
 public:
  Item_Power() : Pickup(&GameManager::powerRespawn, Touch::kTrigger) {}
};

}  // namespace game
