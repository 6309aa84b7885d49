#pragma once
// A gold bar, dropped by the boss: it drops, comes to rest and is taken just as a coin is;
// the hero counts it as thirty coins.
#include "game/items/Item_Coin.h"

namespace game {

class Item_Gold : public Item_Coin {
  ENG_COMPONENT(Item_Gold)
};

}  // namespace game
