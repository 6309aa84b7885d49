/*
 * Registers the final-beam pickup, taken through its trigger by Pickup.
 */
#include "game/items/Item_Final.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_Final);

}  // namespace game
