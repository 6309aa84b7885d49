#pragma once
// The fire wall pickup: the hero owns the fire wall spell from then on.
#include "game/flow/GameManager.h"
#include "game/items/Pickup.h"

namespace game {

class Item_Fire_Area : public Pickup {
  ENG_COMPONENT(Item_Fire_Area)
 public:
  Item_Fire_Area() : Pickup(&GameManager::fireAreaRespawn, Touch::kTrigger) {}
};

}  // namespace game
