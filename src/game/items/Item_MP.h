#pragma once
// The mana pickup: one more point of mana limit; regeneration fills it.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_MP : public Pickup {
  ENG_COMPONENT(Item_MP)
 public:
  Item_MP() : Pickup(&GameState::mpRespawn, Touch::kTrigger) {}
};

}  // namespace game
