/*
 * Registers the Ice2 component, which adds only its data to Bolt.
 */
#include "game/spells/Ice2.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Ice2);

}  // namespace game
