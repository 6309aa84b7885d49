#pragma once
// The mana pickup: one more point of mana limit; regeneration fills it.
#include "game/flow/GameManager.h"
#include "game/items/Pickup.h"

namespace game {

class Item_MP : public Pickup {
  ENG_COMPONENT(Item_MP)
 public:
  Item_MP() : Pickup(&GameManager::mpRespawn, Touch::kTrigger) {}
};

}  // namespace game
