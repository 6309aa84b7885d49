/*
 * Registers ice1 with the engine; its numbers sit in the constructor.
 */
#include "game/spells/ice1.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(ice1);

}  // namespace game
