/*
 * Tests each button's screen box, widened by a margin, against the boxes of the figures on the
 * field and sets the button's opacity from the result. setup() gathers the controls once, from
 * direct children having both a UiRect and a UiButton, so a child added later is not looked after.
 * lateFrame() then refreshes the figures and treats each control by itself.
 */
#include "game/ui/ControlsSeeThrough.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"

namespace game {

ENG_REGISTER(ControlsSeeThrough);

void ControlsSeeThrough::fields(eng::FieldVisitor& v) {
  v.field("see_through", see_through, eng::Range{0, 1});
  v.field("fade_in", fade_in, eng::Range::atLeast(0));
  v.field("margin", margin, eng::Range{0, 1000});
}

void ControlsSeeThrough::setup() {
  camera_ = scene().findComponent<eng::Camera>();
  controls_.clear();
  for (eng::Object* child : object().children()) {
    auto* rect = child->get<eng::UiRect>();
    const auto* button = child->get<eng::UiButton>();
    if (rect && button) controls_.push_back({rect, button});
  }
}

void ControlsSeeThrough::lateFrame() {
  if (!camera_) return;
  FiguresOnScreen(scene(), *camera_, figures_);
  const auto* canvas = object().get<eng::Canvas>();
  // The margin is in canvas units and the boxes are in screen units: at a scale factor of 2, a
  // margin of 12 reaches 24.
  const float reach = margin * (canvas ? canvas->scaleFactor() : 1.0f);
  // The step covers the way from see_through to 1 in fade_in seconds. With 0.3 and 0.25, a frame
  // of 0.05 seconds adds 0.14, so five of them restore the control; a fade_in of 0 does it in one.
  const float back = fade_in > 0 ? deltaTime() * (1 - see_through) / fade_in : 1;
  for (Control& c : controls_) {
    eng::UiBox around = c.rect->screenRect();
    around = {around.x - reach, around.y - reach, around.w + 2 * reach, around.h + 2 * reach};
    // A disabled button never counts as covered, so it drifts back to full opacity.
    const bool behind = c.button->enabled &&
                        std::any_of(figures_.begin(), figures_.end(), [&](const FieldFigure& f) {
                          return OverlapArea(f.box, around) > 0;
                        });
    // Out of the way at once, so that nothing is hidden for a frame; back gently.
    c.rect->opacity = behind ? see_through : std::min(1.0f, c.rect->opacity + back);
  }
}

}  // namespace game
