/*
 * Registers the tornado pickup, taken through its trigger collider.
 */
#include "game/items/Item_Wind_Area.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_Wind_Area);

}  // namespace game
