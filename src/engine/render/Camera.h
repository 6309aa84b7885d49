#pragma once
// The orthographic view of the world: maps world points to screen pixels (from the lower-left
// corner) and back. It sits at its object's position, looks along +z and never turns.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera : public Component {
  ENG_COMPONENT(Camera)
 public:
  /// Half the view's height in world units; the width follows the screen's aspect.
  float orthographicSize = 5.0f;

  void fields(FieldVisitor& v) override {
    v.field("orthographicSize", orthographicSize, Range::size());
  }

  /// Screen size in pixels, from the scene's services (1280×720 when not in a scene).
  int pixelWidth() const;
  int pixelHeight() const;
  /// Screen pixels per world unit.
  float pixelsPerUnit() const;

  /// x, y in pixels from the lower-left corner; z is the depth in front of the camera
  /// (world z minus the camera's z). Points off the screen give pixels outside 0..size.
  Vec3 worldToScreen(Vec3 world) const;
  /// The inverse: screen pixels and depth to a world point.
  Vec3 screenToWorld(Vec3 screen) const;

  /// A point on the screen in pixels from the lower-left corner, in double precision.
  struct ScreenPoint {
    double x = 0, y = 0;
  };
  /// pixelsPerUnit and worldToScreen (x and y) in double precision, for placing pictures: an
  /// edge two tiles share, worked out in float from each tile's own position, can land either
  /// side of a pixel's middle and round apart; in double it lands on one side.
  double pixelsPerUnitPrecise() const;
  ScreenPoint worldToScreenPrecise(double x, double y) const;
};

}  // namespace eng
