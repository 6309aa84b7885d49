/*
 * Registers the Fire1 component; flight, impact and removal come from Bolt.
 */
#include "game/spells/Fire1.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Fire1);

}  // namespace game
