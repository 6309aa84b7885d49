/*
 * Walks the objects tagged as monsters in the order the scene lists them and stops at the first
 * live boss, passing over tagged objects that have no MonsterBase.
 */
#include "game/ui/FindBoss.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/state/MonsterBase.h"

namespace game {

MonsterBase* FindBoss(const eng::Scene& scene) {
  static const eng::KeptTag kMonster{"Monster"};
  for (eng::Object* o : scene.everyWithTag(kMonster)) {
    if (o->removing() || !o->active()) continue;
    MonsterBase* m = o->get<MonsterBase>();
    if (m && m->Sort() == MonsterSort::kBoss) return m;
  }
  return nullptr;
}

}  // namespace game
