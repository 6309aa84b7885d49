#pragma once
// The final-beam pickup: one more final-beam charge, up to three held.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_Final : public Pickup {
  ENG_COMPONENT(Item_Final)
 public:
  Item_Final() : Pickup(&GameState::finalRespawn, Touch::kTrigger) {}
};

}  // namespace game
