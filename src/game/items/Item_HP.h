#pragma once
// The health pickup: one more point of health limit; regeneration fills it.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_HP : public Pickup {
  ENG_COMPONENT(Item_HP)
 public:
  Item_HP() : Pickup(&GameState::hpRespawn, Touch::kTrigger) {}
};

}  // namespace game
