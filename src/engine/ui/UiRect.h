#pragma once
// Where a user-interface element sits: a rectangle hung by its anchors in its parent's
// rectangle (up to the canvas), placed by its pivot. The object's transform is not used.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Canvas;

/// An axis-aligned rectangle from its lower-left corner.
struct UiBox {
  float x = 0, y = 0, w = 0, h = 0;
  /// Lower and left edges belong to the box, upper and right ones do not, so boxes that
  /// touch never both contain a point.
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

class UiRect : public Component {
  ENG_COMPONENT(UiRect)
 public:
  /// Where the element's lower-left and upper-right corners hang in the parent's rectangle,
  /// 0..1 from its lower-left. Equal: a fixed-size element at a point; apart: it stretches
  /// with the parent.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The element's own reference point, 0..1 from its lower-left: the point that `position`
  /// places and that the size grows around.
  Vec2 pivot{0.5f, 0.5f};
  /// Offset of the pivot from the anchors' point (anchors blended by the pivot), canvas units.
  Vec2 position;
  /// Added to the anchors' span, in canvas units: width and height when the anchors are equal.
  Vec2 size{100.0f, 100.0f};
  /// Share, 0..1, of the alpha its pictures and texts are drawn with, and those of the
  /// elements inside it: code lowers it to let what lies behind show through. Not data.
  float opacity = 1.0f;

  void fields(FieldVisitor& v) override;

  /// The nearest canvas on this object or above it; null when there is none.
  Canvas* canvas() const;
  /// The rectangle in canvas units from the canvas's lower-left. On the canvas's own object
  /// it is the whole canvas. Without a canvas the screen counts as one at scale 1.
  UiBox layoutRect() const;
  /// The rectangle in screen pixels from the lower-left corner.
  UiBox screenRect() const;

  /// Width and height in canvas units, whatever the anchors.
  float width() const { return layoutRect().w; }
  float height() const { return layoutRect().h; }
  void setWidth(float w) { size.x += w - width(); }
  void setHeight(float h) { size.y += h - height(); }

  /// The pivot in screen pixels; setting it moves `position` so the pivot lands there.
  Vec2 screenPosition() const;
  void setScreenPosition(Vec2 pixels);

 private:
  /// The layout rectangle, and in `scale` the scale factor of the nearest canvas on this
  /// object or above it (left as it was when there is none), found on the one walk up.
  UiBox layoutOn(float& scale) const;
  /// The screen rectangle, and in `scale` the screen pixels per canvas unit it was made with.
  UiBox scaledRect(float& scale) const;
  /// The screen in pixels, for an element with no canvas above it.
  UiBox screenArea() const;
};

}  // namespace eng
