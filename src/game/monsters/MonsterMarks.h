#pragma once
// The signs over a monster's head: an alert mark while it has the hero in its sights, a
// search mark while it looks for him. A mark is made one unit above the monster, attached to
// it so that it moves with it, and removed when its condition stops holding (or with the
// monster). Run from the monster's late frame step, so it sees the flags as the frame's
// decision step left them.
//
// Use (ground kinds, one shared `time_mark`):
//   SetHoppingMark(*this, flag_follow, {E_Mark, temp_E, flag_exc}, time_mark);
//   SetHoppingMark(*this, flag_find, {Q_Mark, temp_Q, flag_qs}, time_mark);
// Use (imps, alert mark only, no hop):
//   SetStillMark(*this, !flag_hit, {E_Mark, temp_E, flag_exc});
#include "engine/core/Fields.h"
#include "engine/core/ObjectRef.h"

namespace eng {
class Behaviour;
}

namespace game {

/// One mark of a monster: its template and the monster's fields that track the copy shown.
struct MarkSlot {
  const eng::TemplateRef& templ;
  eng::ObjectRef& temp;  ///< the copy now shown
  bool& shown;           ///< a copy is shown (`flag_exc`, `flag_qs`)
};

/// Seconds a new mark bobs up and back down.
inline constexpr float kMarkHop = 0.3f;
/// Height of a mark over the monster's position.
inline constexpr float kMarkHeight = 1;

/// While `condition` holds, shows the mark: a new copy restarts `time_mark` and bobs once
/// (height -3 t (t - 0.3) over 0.3 s, t = `time_mark`, which grows by the frame time each
/// call while under 0.3), then sits one unit above the monster. Otherwise removes it.
void SetHoppingMark(eng::Behaviour& monster, bool condition, MarkSlot mark, float& time_mark);

/// The same without the hop: the mark sits one unit above the monster while `condition`
/// holds.
void SetStillMark(eng::Behaviour& monster, bool condition, MarkSlot mark);

}  // namespace game
