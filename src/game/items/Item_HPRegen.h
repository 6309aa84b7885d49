#pragma once
// The health regeneration pickup: a tenth more health back every regeneration tick.
#include "game/flow/GameManager.h"
#include "game/items/Pickup.h"

namespace game {

class Item_HPRegen : public Pickup {
  ENG_COMPONENT(Item_HPRegen)
 public:
  Item_HPRegen() : Pickup(&GameManager::hRegenRespawn, Touch::kTrigger) {}
};

}  // namespace game
