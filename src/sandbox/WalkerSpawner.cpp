/*
 * Rejects a missing template at load time, then spawns the whole row in `setup`, spaced by index
 * from the left end.
 */
#include "sandbox/WalkerSpawner.h"

#include "engine/assets/DataError.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace sandbox {

ENG_REGISTER(WalkerSpawner);

void WalkerSpawner::fields(eng::FieldVisitor& v) {
  v.field("walker", walker);
  v.field("count", count, eng::Range{0, kMaxCount});
  v.field("width", width, eng::Range::atLeast(0));
}

void WalkerSpawner::loadAssets(eng::Assets&) {
  if (!walker) throw eng::AssetFieldError("walker", "a template (\"@Name\")");
}

void WalkerSpawner::setup() {
  eng::Vec3 at = object().position();
  for (int i = 0; i < count; ++i) {
    // With 5 copies t runs 0, 0.25, 0.5, 0.75, 1; a single copy goes in the middle, which also
    // avoids dividing by zero.
    float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
    scene().spawn(walker, {at.x - width / 2 + width * t, at.y, at.z});
  }
}

}  // namespace sandbox
