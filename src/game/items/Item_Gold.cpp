/*
 * Registers the gold bar, which derives from Behaviour, not Pickup.
 */
#include "game/items/Item_Gold.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_Gold);

}  // namespace game
