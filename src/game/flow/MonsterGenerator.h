#pragma once
// A stand-alone spawner for sandbox scenes: a copy of one monster template at a fixed offset
// from its own position once per interval, up to a limit. Its copies are not scaled by level
// and not counted among the level's monsters when they are made.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace game {

class MonsterGenerator : public eng::Behaviour {
  ENG_COMPONENT(MonsterGenerator)
 public:
  /// The template to copy.
  eng::TemplateRef monster;
  /// Offset of the copies from the generator's position.
  float spawn_pose_x = 0, spawn_pose_y = 0;
  /// Seconds between attempts (strictly more than this).
  float spawn_delay = 1.0f;
  /// Limit of the attempt counter: at most max_num - 1 copies are made.
  int max_num = 10;

  void fields(eng::FieldVisitor& v) override;
  void frame() override;

  int attempts() const { return current_num; }

 private:
  float spawn_time = 0;
  int current_num = 0;
};

}  // namespace game
