/*
 * Raises a row of spikes on a timer and then removes its own object. The spike count serves both
 * as the offset of the next spike and as the end condition.
 */
#include "game/monsters/MonsterAttackSpikeGenerator.h"

#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/monsters/MonsterAttackSpike.h"

namespace game {

ENG_REGISTER(MonsterAttackSpikeGenerator);

namespace {
/// The row ends once more than this many spikes stand.
constexpr float kLastSpike = 4;
}  // namespace

void MonsterAttackSpikeGenerator::fields(eng::FieldVisitor& v) {
  v.field("spike", spike);
  v.field("dir_spike", dir_spike);
  v.field("spikePower", spikePower);
}

void MonsterAttackSpikeGenerator::loadAssets(eng::Assets&) {
  // RaiseSpike() dereferences the copy's MonsterAttackSpike untested, so the template's root must
  // carry one.
  if (!spike || !spike.tpl->root().get<MonsterAttackSpike>())
    throw eng::AssetFieldError("spike",
                               "a template with a MonsterAttackSpike: \"@MonsterAttackSpike\"");
}

void MonsterAttackSpikeGenerator::frame() {
  time += deltaTime();
  if (time > time_max) RaiseSpike();
}

void MonsterAttackSpikeGenerator::RaiseSpike() {
  eng::Vec3 at = object().position();
  // count_spike still excludes this spike, so the first stands on the generator itself: from x = 5
  // with dir_spike -1 the row is 5, 4, 3, 2, 1.
  at.x += count_spike * dir_spike;
  eng::Object& copy = scene().spawn(spike, at);
  copy.get<MonsterAttackSpike>()->power = spikePower;
  time = 0;
  count_spike += 1;
  if (count_spike > kLastSpike) scene().remove(object());
}

}  // namespace game
