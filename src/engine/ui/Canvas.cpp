/*
 * Works out one scale factor for the canvas, its whole size in canvas units and the part clear of
 * the insets. Those queries go through geometry(), which gathers the inputs afresh and reuses its
 * last result while they are unchanged, so the public settings can be assigned without telling the
 * canvas. The const queries write that kept result, so they must not run on two threads at once.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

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

bool Canvas::GeometryInputs::sameAs(const GeometryInputs& o) const {
  // Copied out rather than std::bit_cast: the browser build's library has no <bit>'s.
  using Bits = std::array<std::uint32_t, sizeof(GeometryInputs) / sizeof(std::uint32_t)>;
  // Nine floats are 36 bytes, compared as nine words. Keep the struct free of padding, whose bytes
  // could differ between equal inputs.
  static_assert(sizeof(Bits) == sizeof(GeometryInputs));
  Bits a, b;
  std::memcpy(a.data(), this, sizeof a);
  std::memcpy(b.data(), &o, sizeof b);
  return a == b;
}

const Canvas::Geometry& Canvas::geometry() const {
  // As screenSize() has it, and no insets out of a scene.
  GeometryInputs in{1280.0f, 720.0f, referenceWidth, referenceHeight, match, 0, 0, 0, 0};
  if (Scene* s = object().scene()) {
    const Services& sv = s->services();
    in.screenWidth = static_cast<float>(sv.screenWidth);
    in.screenHeight = static_cast<float>(sv.screenHeight);
    const Services::Insets& i = sv.safeInsets;
    in.insetLeft = i.left;
    in.insetRight = i.right;
    in.insetBottom = i.bottom;
    in.insetTop = i.top;
  }
  if (geometryKnown_ && in.sameAs(geometryFrom_)) return geometry_;
  geometryFrom_ = in;
  geometryKnown_ = true;
  Geometry& g = geometry_;
  // Stays 1 when a side is zero or negative, where the logarithms below would have no finite
  // value.
  g.scale = 1;
  if (referenceWidth > 0 && referenceHeight > 0 && in.screenWidth > 0 && in.screenHeight > 0) {
    // Blending the logarithms keeps a screen twice as wide and half as high at scale 1 for
    // match 0.5, where a plain average of the two ratios would grow the layout.
    const float byWidth = std::log2(in.screenWidth / referenceWidth);
    const float byHeight = std::log2(in.screenHeight / referenceHeight);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // A 2560x720 screen for a 1280x720 reference gives 1 and 0; match 0.5 blends them to 0.5, so
    // the scale is about 1.41 and the canvas about 1810x509 units.
    g.scale = std::exp2(byWidth + (byHeight - byWidth) * m);
  }
  g.whole = {in.screenWidth / g.scale, in.screenHeight / g.scale};
  // Insets are fractions of the screen. Each is clamped alone, so 0.6 left and 0.7 right still
  // overlap; the safe width is then held at 0.
  const float left = g.whole.x * std::clamp(in.insetLeft, 0.0f, 1.0f);
  const float right = g.whole.x * std::clamp(in.insetRight, 0.0f, 1.0f);
  const float bottom = g.whole.y * std::clamp(in.insetBottom, 0.0f, 1.0f);
  const float top = g.whole.y * std::clamp(in.insetTop, 0.0f, 1.0f);
  g.safe = {left, bottom, std::max(0.0f, g.whole.x - left - right),
            std::max(0.0f, g.whole.y - bottom - top)};
  return g;
}

float Canvas::scaleFactor() const { return geometry().scale; }

Vec2 Canvas::size() const { return geometry().whole; }

UiBox Canvas::safeArea() const { return geometry().safe; }

UiBox Canvas::anchorArea(Vec2 anchorMin, Vec2 anchorMax) const {
  float scale = 1;
  return anchorArea(anchorMin, anchorMax, scale);
}

UiBox Canvas::anchorArea(Vec2 anchorMin, Vec2 anchorMax, float& scale) const {
  const Geometry& g = geometry();
  scale = g.scale;
  UiBox a = g.safe;
  // Each axis is judged alone: anchors from 0, 0 to 1, 0 take the whole width but keep the safe
  // height.
  if (anchorMin.x <= 0 && anchorMax.x >= 1) {
    a.x = 0;
    a.w = g.whole.x;
  }
  if (anchorMin.y <= 0 && anchorMax.y >= 1) {
    a.y = 0;
    a.h = g.whole.y;
  }
  return a;
}

}  // namespace eng
