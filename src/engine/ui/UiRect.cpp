#include "engine/ui/UiRect.h"

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace eng {

ENG_REGISTER(UiRect);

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
  float scale = 1;
  return layoutOn(scale);
}

UiBox UiRect::screenArea() const {
  Scene* s = object().scene();
  if (!s) return {0, 0, 1280.0f, 720.0f};  // the headless screen
  const Services& sv = s->services();
  return {0, 0, static_cast<float>(sv.screenWidth), static_cast<float>(sv.screenHeight)};
}

UiBox UiRect::layoutOn(float& scale) const {
  if (const Canvas* c = object().get<Canvas>()) {
    scale = c->scaleFactor();
    const Vec2 s = c->size();
    return {0, 0, s.x, s.y};
  }
  // The area this element hangs in: that of the nearest canvas or rect above it (plain
  // objects in between pass their parent's on), else the screen.
  UiBox p;
  const Object* o = object().parent();
  for (; o; o = o->parent()) {
    if (const Canvas* c = o->get<Canvas>()) {
      // Right on a canvas, an element keeps out of what covers the screen's edges.
      p = c->anchorArea(anchorMin, anchorMax, scale);
      break;
    }
    // The canvas above that rect is the nearest one above this one too.
    if (const UiRect* r = o->get<UiRect>()) {
      p = r->layoutOn(scale);
      break;
    }
  }
  if (!o) p = screenArea();
  const float x0 = p.x + p.w * anchorMin.x, x1 = p.x + p.w * anchorMax.x;
  const float y0 = p.y + p.h * anchorMin.y, y1 = p.y + p.h * anchorMax.y;
  const float w = x1 - x0 + size.x, h = y1 - y0 + size.y;
  const float px = x0 + (x1 - x0) * pivot.x + position.x;
  const float py = y0 + (y1 - y0) * pivot.y + position.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

UiBox UiRect::scaledRect(float& scale) const {
  scale = 1;  // without a canvas
  const UiBox r = layoutOn(scale);
  return {r.x * scale, r.y * scale, r.w * scale, r.h * scale};
}

UiBox UiRect::screenRect() const {
  float scale = 1;
  return scaledRect(scale);
}

Vec2 UiRect::screenPosition() const {
  const UiBox r = screenRect();
  return {r.x + r.w * pivot.x, r.y + r.h * pivot.y};
}

void UiRect::setScreenPosition(Vec2 pixels) {
  float s = 1;
  const UiBox r = scaledRect(s);
  const Vec2 now{r.x + r.w * pivot.x, r.y + r.h * pivot.y};
  position = position + (pixels - now) * (1.0f / s);
}

}  // namespace eng
