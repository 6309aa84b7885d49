#pragma once
// The mana regeneration pickup: a tenth more mana back every regeneration tick.
#include "game/flow/GameManager.h"
#include "game/items/Pickup.h"

namespace game {

class Item_MPRegen : public Pickup {
  ENG_COMPONENT(Item_MPRegen)
 public:
  Item_MPRegen() : Pickup(&GameManager::mRegenRespawn, Touch::kTrigger) {}
};

}  // namespace game
