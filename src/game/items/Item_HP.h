#pragma once
// The health pickup: one more point of health limit; regeneration fills it.
#include "game/flow/GameManager.h"
#include "game/items/Pickup.h"

namespace game {

class Item_HP : public Pickup {
  ENG_COMPONENT(Item_HP)
 public:
  Item_HP() : Pickup(&GameManager::hpRespawn, Touch::kTrigger) {}
};

}  // namespace game
