/*
 * Registers the ice gem, which Pickup takes on solid contact.
 */
#include "game/items/Item_Ice.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_Ice);

}  // namespace game
