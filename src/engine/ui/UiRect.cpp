#include "engine/ui/UiRect.h"

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace eng {

ENG_REGISTER(UiRect);

namespace {

/// The rectangle that elements on `o` lay out in, canvas units: the canvas itself, a UiRect,
/// or (for plain objects in between) whatever the object's parent gives. `canvas` tells the
/// canvas when that is where the area came from.
UiBox areaOf(const Object* o, const Object& asking, const Canvas** canvas = nullptr) {
  for (; o; o = o->parent()) {
    if (const Canvas* c = o->get<Canvas>()) {
      if (canvas) *canvas = c;
      const Vec2 s = c->size();
      return {0, 0, s.x, s.y};
    }
    if (const UiRect* r = o->get<UiRect>()) return r->layoutRect();
  }
  Scene* s = asking.scene();
  if (!s) return {0, 0, 1280.0f, 720.0f};  // the headless screen
  const Services& sv = s->services();
  return {0, 0, static_cast<float>(sv.screenWidth), static_cast<float>(sv.screenHeight)};
}

}  // namespace

void UiRect::fields(FieldVisitor& v) {
  v.field("anchorMin", anchorMin);
  v.field("anchorMax", anchorMax);
  v.field("pivot", pivot);
  v.field("position", position);
  v.field("size", size);
}

Canvas* UiRect::canvas() const {
  for (const Object* o = &object(); o; o = o->parent())
    if (Canvas* c = o->get<Canvas>()) return c;
  return nullptr;
}

UiBox UiRect::layoutRect() const {
  if (object().get<Canvas>()) return areaOf(&object(), object());
  const Canvas* on = nullptr;
  UiBox p = areaOf(object().parent(), object(), &on);
  // Right on a canvas, an element keeps out of what covers the screen's edges.
  if (on) p = on->anchorArea(anchorMin, anchorMax);
  const float x0 = p.x + p.w * anchorMin.x, x1 = p.x + p.w * anchorMax.x;
  const float y0 = p.y + p.h * anchorMin.y, y1 = p.y + p.h * anchorMax.y;
  const float w = x1 - x0 + size.x, h = y1 - y0 + size.y;
  const float px = x0 + (x1 - x0) * pivot.x + position.x;
  const float py = y0 + (y1 - y0) * pivot.y + position.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

UiBox UiRect::screenRect() const {
  const Canvas* c = canvas();
  const float s = c ? c->scaleFactor() : 1.0f;
  const UiBox r = layoutRect();
  return {r.x * s, r.y * s, r.w * s, r.h * s};
}

Vec2 UiRect::screenPosition() const {
  const UiBox r = screenRect();
  return {r.x + r.w * pivot.x, r.y + r.h * pivot.y};
}

void UiRect::setScreenPosition(Vec2 pixels) {
  const Canvas* c = canvas();
  const float s = c ? c->scaleFactor() : 1.0f;
  position = position + (pixels - screenPosition()) * (1.0f / s);
}

}  // namespace eng
