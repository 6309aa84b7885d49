/*
 * Registers the lightning with the engine; Boss1Magic supplies its behaviour.
 */
#include "game/boss/MonsterAttackBoss1Lightning.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(MonsterAttackBoss1Lightning);

}  // namespace game
