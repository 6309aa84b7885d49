#pragma once
// The wind gem: the hero takes wind as its bolt and gains a wind level (at level 2, 100
// coins instead). The boss drops it; the test room floats one.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_Wind : public Pickup {
  ENG_COMPONENT(Item_Wind)
 public:
  Item_Wind() : Pickup(&GameState::windRespawn, Touch::kSolid) {}
};

}  // namespace game
