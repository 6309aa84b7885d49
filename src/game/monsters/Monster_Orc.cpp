/*
 * Supplies what sets the orc apart from other ground monsters: the table of sensing offsets, state
 * names and tints handed to GroundMonster, one template field, and the object its strike creates.
 * CheckAttack demands the component that SpawnAttack later fills in, so both must name the same
 * class.
 */
#include "game/monsters/Monster_Orc.h"

#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/monsters/MonsterAttackSpikeGenerator.h"

namespace game {

ENG_REGISTER(Monster_Orc);
ENG_OPERATION(Monster_Orc, TurnOffFirewall);
ENG_OPERATION(Monster_Orc, DropCoin);

// Both front rays share one start and length, so standing or walking it looks equally far. The
// ground check points sideways: 0.4 along (1, 0) from x -0.3 ends at x 0.1.
const GroundKind Monster_Orc::kKind{
    .searchRightFrom = {-0.2f, -0.5f},
    .searchLeftFrom = {-0.2f, -0.5f},
    .idleFront = {{-0.2f, -0.5f}, 3},
    .walkFront = {{-0.2f, -0.5f}, 3},
    .groundCheck = {{-0.3f, -1.1f}, 0.4f},
    .groundDir = {1, 0},
    .airborneLength = 1.1f,
    .landing = {{-0.2f, -0.2f}, 0.9f},
    .dyingLanding = {{-0.2f, -0.2f}, 0.9f},
    .hitState = "Monster_Orc_Hit",
    .attackState = "Monster_Orc_Attack",
    .afterDeathState = "Monster_Orc_After_Death",
    .attackReach = 1,
    .attackDrop = -0.5f,
    .iceR = 0.5f,
    .iceG = 0.5f,
    .iceB = 2,
    .elements = kOrcElements,
    .coins = kOrcCoins,
    .speed = 1,
    .barHeight = 0.7f,
    .sort = MonsterSort::kHeavy,
    .logsWind = false,
};

void Monster_Orc::AttackField(eng::FieldVisitor& v) { v.field("attack_spikes", attack_spikes); }

void Monster_Orc::CheckAttack() const {
  // The empty test must come first, since the second one reads through tpl.
  if (!attack_spikes || !attack_spikes.tpl->root().get<MonsterAttackSpikeGenerator>())
    throw eng::AssetFieldError(
        "attack_spikes",
        "a template with a MonsterAttackSpikeGenerator: \"@MonsterAttackSpikeGenerator\"");
}

void Monster_Orc::SpawnAttack(eng::Vec3 at, float f) {
  eng::Object& row = scene().spawn(attack_spikes, at, object().rotation());
  if (auto* g = row.get<MonsterAttackSpikeGenerator>()) {
    g->dir_spike = f;
    g->spikePower = power;
  }
}

}  // namespace game
