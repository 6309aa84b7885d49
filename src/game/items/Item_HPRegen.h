#pragma once
// The health regeneration pickup: a tenth more health back every regeneration tick.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_HPRegen : public Pickup {
  ENG_COMPONENT(Item_HPRegen)
 public:
  Item_HPRegen() : Pickup(&GameState::hRegenRespawn, Touch::kTrigger) {}
};

}  // namespace game
