#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace eng {

ENG_REGISTER(Canvas);

void Canvas::onAttach() { scene().addCanvas(this); }
void Canvas::onDetach() { scene().removeCanvas(this); }

void Canvas::fields(FieldVisitor& v) {
  v.field("referenceWidth", referenceWidth);
  v.field("referenceHeight", referenceHeight);
  v.field("match", match);
  v.field("sortingOrder", sortingOrder);
}

Vec2 Canvas::screenSize() const {
  Scene* s = object().scene();
  if (!s) return {1280.0f, 720.0f};
  return {static_cast<float>(s->services().screenWidth),
          static_cast<float>(s->services().screenHeight)};
}

float Canvas::scaleFactor() const {
  const Vec2 screen = screenSize();
  // Layout asks for it many times a frame; the answer changes only with its inputs.
  const ScaleInputs in{screen.x, screen.y, referenceWidth, referenceHeight, match};
  if (scaleKnown_ && in == scaleFrom_) return scale_;
  scaleFrom_ = in;
  scaleKnown_ = true;
  scale_ = 1;
  if (referenceWidth <= 0 || referenceHeight <= 0 || screen.x <= 0 || screen.y <= 0) return scale_;
  // Blending the logarithms keeps a screen twice as wide and half as high at scale 1 for
  // match 0.5, where a plain average of the two ratios would grow the layout.
  const float byWidth = std::log2(screen.x / referenceWidth);
  const float byHeight = std::log2(screen.y / referenceHeight);
  const float m = std::clamp(match, 0.0f, 1.0f);
  scale_ = std::exp2(byWidth + (byHeight - byWidth) * m);
  return scale_;
}

Vec2 Canvas::size() const {
  const Vec2 screen = screenSize();
  const float s = scaleFactor();
  return {screen.x / s, screen.y / s};
}

UiBox Canvas::safeArea() const {
  const Vec2 whole = size();
  Scene* s = object().scene();
  if (!s) return {0, 0, whole.x, whole.y};
  const Services::Insets& in = s->services().safeInsets;
  const float left = whole.x * std::clamp(in.left, 0.0f, 1.0f);
  const float right = whole.x * std::clamp(in.right, 0.0f, 1.0f);
  const float bottom = whole.y * std::clamp(in.bottom, 0.0f, 1.0f);
  const float top = whole.y * std::clamp(in.top, 0.0f, 1.0f);
  return {left, bottom, std::max(0.0f, whole.x - left - right),
          std::max(0.0f, whole.y - bottom - top)};
}

UiBox Canvas::anchorArea(Vec2 anchorMin, Vec2 anchorMax) const {
  const Vec2 whole = size();
  UiBox a = safeArea();
  if (anchorMin.x <= 0 && anchorMax.x >= 1) {
    a.x = 0;
    a.w = whole.x;
  }
  if (anchorMin.y <= 0 && anchorMax.y >= 1) {
    a.y = 0;
    a.h = whole.y;
  }
  return a;
}

}  // namespace eng
