#pragma once
// The core pickup: marks the core as upgraded (what an upgraded core does is not decided yet).
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_Core : public Pickup {
  ENG_COMPONENT(Item_Core)
 public:
  Item_Core() : Pickup(&GameState::coreRespawn, Touch::kTrigger) {}
};

}  // namespace game
