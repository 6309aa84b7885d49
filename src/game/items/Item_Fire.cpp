/*
 * Registers the fire gem, which Pickup takes on solid contact.
 */
#include "game/items/Item_Fire.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_Fire);

}  // namespace game
