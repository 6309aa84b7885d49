#pragma once
// The core pickup: marks the core as upgraded (what an upgraded core does is not decided yet).
#include "game/flow/GameManager.h"
#include "game/items/Pickup.h"

namespace game {

class Item_Core : public Pickup {
  ENG_COMPONENT(Item_Core)
 public:
  Item_Core() : Pickup(&GameManager::coreRespawn, Touch::kTrigger) {}
};

}  // namespace game
