/*
 * Turns objects of the field into rectangles on the screen. FiguresOnScreen gathers them by tag
 * and by name, boxes each with ScreenBoxOf and keeps those whose OverlapArea with the camera's
 * pixel rectangle is above zero. The list is rebuilt on each call, in a fixed order of kinds:
 * Core, monsters, blows, coins. Its entries point at the scene's objects without owning them.
 */
#include "game/ui/FieldFigures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

// Coins and gold carry no tag: they are known by the names they bear in the field.
const eng::KeptName kCoinNames[] = {eng::KeptName("Item_Coin(Clone)"),
                                    eng::KeptName("Item_Gold(Clone)")};
const eng::KeptTag kCore{"Core"}, kMonster{"Monster"}, kBlow{"Monster_Effect"};

bool Shown(const eng::Object* o) { return o->active() && !o->removing(); }

}  // namespace

std::optional<eng::UiBox> ScreenBoxOf(const eng::Object& o, const eng::Camera& camera) {
  const auto* c = o.get<eng::Collider>();
  if (!c) return std::nullopt;
  const eng::Vec3 scale = o.scale();
  float w = 0, h = 0;
  if (c->shape == eng::Collider::kCircle) {
    // The larger axis scale sets both sides: radius 0.5 under scale (2, 1) gives 2 * 0.5 * 2 = 2
    // units each way. The absolute values keep a mirrored object's size positive.
    w = h = 2 * c->radius * std::max(std::abs(scale.x), std::abs(scale.y));
  } else {
    w = c->size.x * std::abs(scale.x);
    // A capsule is at least as high as it is wide: size 1 by 0.6 counts as 1 high before scaling.
    h = std::max(c->size.y, c->shape == eng::Collider::kCapsule ? c->size.x : 0) *
        std::abs(scale.y);
  }
  const eng::Vec3 centre = o.toWorld({c->offset.x, c->offset.y, 0});
  const eng::Vec3 low = camera.worldToScreen({centre.x - w / 2, centre.y - h / 2, centre.z});
  const eng::Vec3 high = camera.worldToScreen({centre.x + w / 2, centre.y + h / 2, centre.z});
  return eng::UiBox{low.x, low.y, high.x - low.x, high.y - low.y};
}

void FiguresOnScreen(const eng::Scene& scene, const eng::Camera& camera,
                     std::vector<FieldFigure>& out) {
  out.clear();
  const eng::UiBox screen{0, 0, static_cast<float>(camera.pixelWidth()),
                          static_cast<float>(camera.pixelHeight())};
  auto add = [&](const std::vector<eng::Object*>& objects, FieldFigure::Kind kind) {
    for (const eng::Object* o : objects) {
      if (!Shown(o)) continue;
      const std::optional<eng::UiBox> box = ScreenBoxOf(*o, camera);
      // A box that only touches the screen's edge has area 0 and is left out.
      if (box && OverlapArea(*box, screen) > 0) out.push_back({kind, o, *box});
    }
  };
  add(scene.everyWithTag(kCore), FieldFigure::kCore);
  add(scene.everyWithTag(kMonster), FieldFigure::kMonster);
  add(scene.everyWithTag(kBlow), FieldFigure::kBlow);
  for (const eng::KeptName& name : kCoinNames) add(scene.everyNamed(name), FieldFigure::kCoin);
}

float OverlapArea(const eng::UiBox& a, const eng::UiBox& b) {
  // On each axis, the nearer far edge less the farther near edge: spans 0 to 10 and 6 to 20 share
  // 10 - 6 = 4. Apart, this is negative, and both must be positive, or two negatives would
  // multiply into a false area.
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace game
