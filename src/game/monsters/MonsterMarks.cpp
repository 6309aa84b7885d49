/*
 * Keeps at most one copy of each mark in step with a condition that is passed in on every call.
 * The slot's references lead to the monster's own fields, so what is shown is remembered between
 * frames. Making and removing a copy happen only when the condition changes, while placing is
 * repeated on each call.
 */
#include "game/monsters/MonsterMarks.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace game {

namespace {

/// Makes the mark if none is shown; true when it was made now.
bool Show(eng::Behaviour& monster, MarkSlot& mark) {
  if (mark.shown) return false;
  eng::Object& self = monster.object();
  const eng::Vec3 p = self.position();
  // With no template the slot still counts as shown but holds no copy, and Place() then does
  // nothing.
  if (mark.templ)
    mark.temp = &monster.scene().spawn(mark.templ, {p.x, p.y + kMarkHeight, 0}, 0, &self);
  mark.shown = true;
  return true;
}

void Hide(eng::Behaviour& monster, MarkSlot& mark) {
  if (!mark.shown) return;
  if (eng::Object* o = mark.temp.get()) monster.scene().remove(*o);
  mark.temp = eng::ObjectRef{};
  mark.shown = false;
}

void Place(eng::Behaviour& monster, MarkSlot& mark, float hop) {
  eng::Object* o = mark.temp.get();
  if (!o) return;
  const eng::Vec3 p = monster.object().position();
  o->setPosition({p.x, p.y + kMarkHeight + hop, 0});
}

}  // namespace

void SetHoppingMark(eng::Behaviour& monster, bool condition, MarkSlot mark, float& time_mark) {
  if (!condition) {
    Hide(monster, mark);
    return;
  }
  // The clock restarts only for a new mark; restarting it on each call would hold the mark at the
  // start of its hop.
  if (Show(monster, mark)) time_mark = 0;
  if (time_mark < kMarkHop) {
    // The hop is a parabola that is zero at t = 0 and t = 0.3 and highest halfway: -3 x 0.15 x
    // (0.15 - 0.3) = 0.0675 units.
    Place(monster, mark, -3 * time_mark * (time_mark - kMarkHop));
    time_mark += monster.deltaTime();
  } else {
    Place(monster, mark, 0);
  }
}

void SetStillMark(eng::Behaviour& monster, bool condition, MarkSlot mark) {
  if (!condition) {
    Hide(monster, mark);
    return;
  }
  Show(monster, mark);
  Place(monster, mark, 0);
}

}  // namespace game
