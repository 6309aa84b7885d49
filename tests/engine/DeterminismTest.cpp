// A headless run is a pure function of its seed and its input: the same scene run twice at
// the fixed frame time ends in the same state, to the bit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GlobalState.h"
#include "support/TestSupport.h"

namespace {

/// Every object's name and pose after `frames` frames of `sceneName`, seeded with `seed`.
std::vector<float> finalPoses(const char* sceneName, std::uint64_t seed, int frames) {
  eng::GlobalState::resetAll();
  test::Sandbox box;
  eng::Assets assets{SPELLWARD_SOURCE_ASSETS};
  assets.loadLayers();
  box.engine.services().random.seed(seed);
  box.engine.setSceneLoader(
      [&](const std::string& n, eng::Services& s) { return assets.loadScene(n, s); });
  box.engine.loadSceneNow(sceneName);
  box.frames(frames);
  std::vector<float> poses;
  for (eng::Object* o : box.scene().objects()) {
    eng::Vec3 p = o->position();
    poses.insert(poses.end(), {p.x, p.y, o->rotation()});
  }
  return poses;
}

TEST(Determinism, SameSceneAndSeedEndInTheSameStateBitForBit) {
  for (const char* scene : {"Walkers", "BoxStack", "TriggerZone"}) {
    SCOPED_TRACE(scene);
    std::vector<float> a = finalPoses(scene, 7, 240), b = finalPoses(scene, 7, 240);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
  }
}

}  // namespace
