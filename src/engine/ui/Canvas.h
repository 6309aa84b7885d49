#pragma once
// The root of a screen-space user interface. Elements are laid out in canvas units on a
// reference screen; the canvas scales them so the layout keeps its shape on any screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Canvas : public Component {
  ENG_COMPONENT(Canvas)
 public:
  /// The screen size, in canvas units, the layout is made for.
  float referenceWidth = 1280.0f;
  float referenceHeight = 720.0f;
  /// 0 scales by the screen's width, 1 by its height, in between a geometric blend of the two;
  /// on a screen of another shape the other side gains or loses room. Clamped to 0..1.
  float match = 0.5f;
  /// Higher canvases are drawn later and take pointers first; ties: the later-made on top.
  int sortingOrder = 0;

  void fields(FieldVisitor& v) override;
  void onAttach() override;
  void onDetach() override;

  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// The screen in pixels (the scene's screen; 1280×720 when not in a scene).
  Vec2 screenSize() const;
  /// The whole canvas in canvas units: the screen divided by the scale factor.
  Vec2 size() const;
  /// The part of the canvas clear of the screen's safe-area insets (the scene's services),
  /// canvas units from its lower-left corner; the whole canvas when there are none.
  UiBox safeArea() const;
  /// Where an element placed right on the canvas with these anchors hangs them: the safe
  /// area, so that an element at an edge keeps off what covers that edge, except on an axis
  /// the element stretches over from edge to edge (a backdrop, a banner across), which keeps
  /// the whole canvas.
  UiBox anchorArea(Vec2 anchorMin, Vec2 anchorMax) const;
  /// The same, and in `scale` the scale factor, for layout that needs both.
  UiBox anchorArea(Vec2 anchorMin, Vec2 anchorMax, float& scale) const;

 private:
  /// What the kept layout figures were worked out from: the screen, its insets and the
  /// canvas's own settings. Layout asks for them many times a frame; they change only with it.
  struct GeometryInputs {
    float screenWidth, screenHeight, referenceWidth, referenceHeight, match;
    float insetLeft, insetRight, insetBottom, insetTop;
    /// Bit for bit: quicker than nine float comparisons, and inputs that compare equal
    /// but differ in their bits (0 and -0) only cost working the same figures out again.
    bool sameAs(const GeometryInputs& o) const;
  };
  /// The scale, the whole canvas and its safe area, worked out together.
  struct Geometry {
    float scale = 1;
    Vec2 whole;
    UiBox safe;
  };
  /// The figures for the current inputs, worked out again only when one of them changed.
  const Geometry& geometry() const;

  mutable GeometryInputs geometryFrom_{};
  mutable Geometry geometry_;
  mutable bool geometryKnown_ = false;
};

}  // namespace eng
