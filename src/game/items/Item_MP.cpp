/*
 * Registers the mana pickup; Pickup handles its touch and removal.
 */
#include "game/items/Item_MP.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_MP);

}  // namespace game
