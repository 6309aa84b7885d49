#pragma once
// The fire gem: the hero takes fire as its bolt and gains a fire level (at level 2, 100
// coins instead). The boss drops it; the test room floats one.
#include "game/items/Pickup.h"
#include "game/state/GameState.h"

namespace game {

class Item_Fire : public Pickup {
  ENG_COMPONENT(Item_Fire)
 public:
  Item_Fire() : Pickup(&GameState::fireRespawn, Touch::kSolid) {}
};

}  // namespace game
