/*
 * Registers the health regeneration pickup, taken through its trigger collider.
 */
#include "game/items/Item_HPRegen.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_HPRegen);

}  // namespace game
