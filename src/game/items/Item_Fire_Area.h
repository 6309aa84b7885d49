#pragma once
// The fire wall pickup: the hero owns the fire wall spell from then on.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_Fire_Area : public Pickup {
  ENG_COMPONENT(Item_Fire_Area)
 public:
  Item_Fire_Area() : Pickup(&GameState::fireAreaRespawn, Touch::kTrigger) {}
};

}  // namespace game
