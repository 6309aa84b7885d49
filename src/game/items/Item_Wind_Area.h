#pragma once
// The tornado pickup: the hero owns the tornado spell from then on.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_Wind_Area : public Pickup {
  ENG_COMPONENT(Item_Wind_Area)
 public:
  Item_Wind_Area() : Pickup(&GameState::windAreaRespawn, Touch::kTrigger) {}
};

}  // namespace game
