/*
 * Registers fire2 with the engine; its numbers sit in the constructor.
 */
#include "game/spells/fire2.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(fire2);

}  // namespace game
