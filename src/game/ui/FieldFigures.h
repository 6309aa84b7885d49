#pragma once
// What of the field a player must always be able to see, boxed on the screen: the Core, every
// monster (the boss too), the blows and magics they throw, and the coins they drop. A figure's
// box is its collider's, as the camera shows it now.
#include <optional>
#include <vector>

#include "engine/ui/UiRect.h"

namespace eng {
class Camera;
class Object;
class Scene;
}  // namespace eng

namespace game {

struct FieldFigure {
  enum Kind { kCore, kMonster, kBlow, kCoin };
  Kind kind = kMonster;
  const eng::Object* object = nullptr;
  /// Screen pixels from the lower-left corner.
  eng::UiBox box;
};

/// The box, in screen pixels, of the first collider of `o` as `camera` shows it; none when
/// it has no collider.
std::optional<eng::UiBox> ScreenBoxOf(const eng::Object& o, const eng::Camera& camera);

/// Every figure of `scene` that lies at least partly on the screen, into `out` (cleared first).
void FiguresOnScreen(const eng::Scene& scene, const eng::Camera& camera,
                     std::vector<FieldFigure>& out);

/// The area of `a` that `b` covers, in square pixels.
float OverlapArea(const eng::UiBox& a, const eng::UiBox& b);

}  // namespace game
