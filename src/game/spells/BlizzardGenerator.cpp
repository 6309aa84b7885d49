/*
 * Emits shards on a timer: each frame advances two clocks, spawns at most one shard once the short
 * clock passes `step`, and removes the generator once the long one passes `duration`. The load
 * check guarantees the template carries a Blizzard, which the drop relies on when it scales the
 * new shard's power.
 */
#include "game/spells/BlizzardGenerator.h"

#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/spells/Blizzard.h"
#include "game/state/Cue.h"

namespace game {

ENG_REGISTER(BlizzardGenerator);

namespace {
/// Width of the strip the shards fall on, centred on the generator.
constexpr float kSpread = 5;
/// Shards point down: the art points right.
constexpr float kShardRotation = -90;
}  // namespace

void BlizzardGenerator::fields(eng::FieldVisitor& v) {
  v.field("SingleBlizzard", SingleBlizzard);
  v.field("time_for_duration", time_for_duration, eng::Range::atLeast(0));
  v.field("time_for_single_blizzard", time_for_single_blizzard, eng::Range::atLeast(0));
  v.field("step", step, eng::Range::size());
  v.field("duration", duration, eng::Range::atLeast(0));
  v.field("power", power, eng::Range::atLeast(0));
  v.field("manaConsum", manaConsum, eng::Range::atLeast(0));
}

void BlizzardGenerator::loadAssets(eng::Assets&) {
  if (!SingleBlizzard || !SingleBlizzard.tpl->root().get<Blizzard>())
    throw eng::AssetFieldError("SingleBlizzard",
                               "a template with a Blizzard (an ice shard): \"@blizzard\"");
}

void BlizzardGenerator::frame() {
  Count();
  if (time_for_single_blizzard > step) DropShard();
  // Comes last, so a shard due on the closing frame still drops.
  EndWhenDone();
}

void BlizzardGenerator::Count() {
  time_for_duration += deltaTime();
  time_for_single_blizzard += deltaTime();
}

void BlizzardGenerator::DropShard() {
  const float r = scene().services().random.range(0.0f, kSpread);
  eng::Vec3 at = object().position();
  // Shifts the 0 to 5 roll to be centred: 0 lands 2.5 units left, 5 lands 2.5 right.
  at.x += r - kSpread / 2;
  eng::Object& shard = scene().spawn(SingleBlizzard, at, kShardRotation);
  RaiseCue(scene(), Cue::audio_ice_area);
  // Multiplies the shard's own power: 10 with a generator power of 3 gives 30, and 0 leaves it
  // none.
  shard.get<Blizzard>()->power *= power;
  // Resets rather than subtracting `step`: with 0.1 s frames and a 0.25 step, shards come every
  // 0.3 s.
  time_for_single_blizzard = 0;
}

void BlizzardGenerator::EndWhenDone() {
  if (time_for_duration > duration) scene().remove(object());
}

}  // namespace game
