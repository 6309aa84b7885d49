/*
 * Registers the mana regeneration pickup, taken through its trigger collider.
 */
#include "game/items/Item_MPRegen.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_MPRegen);

}  // namespace game
