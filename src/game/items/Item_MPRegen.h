#pragma once
// The mana regeneration pickup: a tenth more mana back every regeneration tick.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_MPRegen : public Pickup {
  ENG_COMPONENT(Item_MPRegen)
 public:
  Item_MPRegen() : Pickup(&GameState::mRegenRespawn, Touch::kTrigger) {}
};

}  // namespace game
