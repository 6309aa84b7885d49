#pragma once
// The blizzard pickup: the hero owns the blizzard spell from then on.
#include "game/flow/GameManager.h"
#include "game/items/Pickup.h"

namespace game {

class Item_Ice_Area : public Pickup {
  ENG_COMPONENT(Item_Ice_Area)
 public:
  Item_Ice_Area() : Pickup(&GameManager::iceAreaRespawn, Touch::kTrigger) {}
};

}  // namespace game
