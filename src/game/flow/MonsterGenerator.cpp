/*
 * Adds up frame time and, each time the interval has passed, spends one attempt on spawning a copy
 * of its template.
 */
#include "game/flow/MonsterGenerator.h"

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace game {

ENG_REGISTER(MonsterGenerator);

void MonsterGenerator::fields(eng::FieldVisitor& v) {
  v.field("monster", monster);
  v.field("spawn_pose_x", spawn_pose_x);
  v.field("spawn_pose_y", spawn_pose_y);
  v.field("spawn_delay", spawn_delay);
  v.field("max_num", max_num);
}

void MonsterGenerator::frame() {
  spawn_time += deltaTime();
  if (!(spawn_time > spawn_delay)) return;
  // Starting again from zero drops the overshoot, so a long frame still makes one attempt at most.
  spawn_time = 0;
  // A missing template uses up attempts too.
  current_num += 1;
  // The counter goes on past the limit; only the copies stop.
  if (current_num >= max_num || !monster) return;
  const eng::Vec3 at = object().position();
  scene().spawn(monster, {at.x + spawn_pose_x, at.y + spawn_pose_y, 0}, object().rotation());
}

}  // namespace game
