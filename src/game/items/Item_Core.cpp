/*
 * Registers the core pickup, whose touch handling comes from Pickup.
 */
#include "game/items/Item_Core.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_Core);

}  // namespace game
