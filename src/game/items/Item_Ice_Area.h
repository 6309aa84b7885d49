#pragma once
// The blizzard pickup: the hero owns the blizzard spell from then on.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_Ice_Area : public Pickup {
  ENG_COMPONENT(Item_Ice_Area)
 public:
  Item_Ice_Area() : Pickup(&GameState::iceAreaRespawn, Touch::kTrigger) {}
};

}  // namespace game
