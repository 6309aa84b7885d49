/*
 * Registers the fire wall pickup, taken through its trigger collider.
 */
#include "game/items/Item_Fire_Area.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_Fire_Area);

}  // namespace game
