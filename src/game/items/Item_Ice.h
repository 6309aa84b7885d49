#pragma once
// The ice gem: the hero takes ice as its bolt and gains an ice level (at level 2, 100
// coins instead). The boss drops it; the test room floats one.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_Ice : public Pickup {
  ENG_COMPONENT(Item_Ice)
 public:
  Item_Ice() : Pickup(&GameState::iceRespawn, Touch::kSolid) {}
};

}  // namespace game
