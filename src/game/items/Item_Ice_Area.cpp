/*
 * Registers the blizzard pickup, taken through its trigger collider.
 */
#include "game/items/Item_Ice_Area.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_Ice_Area);

}  // namespace game
