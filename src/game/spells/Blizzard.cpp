#include "game/spells/Blizzard.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace game {

ENG_REGISTER(Blizzard);

void Blizzard::fields(eng::FieldVisitor& v) {
  v.field("power", power, eng::Range::atLeast(0));
  v.field("manaConsum", manaConsum, eng::Range::atLeast(0));
}

void Blizzard::loadAssets(eng::Assets&) {
  const eng::Body* b = object().get<eng::Body>();
  const eng::Collider* c = object().get<eng::Collider>();
  if (!b || b->type != eng::Body::kDynamic || b->gravityScale <= 0 || !c || !c->trigger)
    throw std::invalid_argument(
        "a dynamic Body with a \"gravityScale\" above 0 and a Collider with \"trigger\": true "
        "on the shard's object: nothing else makes it fall, and monsters meet it through the "
        "trigger");
}

// Without this a blizzard cast off the field's west end or beside the test room left shards
// falling for ever: hundreds of objects over a long game.
void Blizzard::frame() {
  if (object().position().y < kMeltBelow) scene().remove(object());
}

void Blizzard::onTriggerBegin(eng::Object& other) { BreakOnGround(other); }

void Blizzard::BreakOnGround(const eng::Object& other) {
  // Floating platforms and monsters let it through; only the ground and walls stop it.
  if (other.tag() == "Platform") scene().remove(object());
}

}  // namespace game
