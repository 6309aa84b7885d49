/*
 * Registers the wind gem, which Pickup takes on solid contact.
 */
#include "game/items/Item_Wind.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_Wind);

}  // namespace game
