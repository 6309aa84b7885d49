#pragma once
// A user-interface picture, or a plain coloured rectangle, filling its UiRect.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class UiImage : public Component {
  ENG_COMPONENT(UiImage)
 public:
  /// Picture, "sheet/frame"; empty draws a plain rectangle of `color`.
  std::string sprite;
  /// Tint of the picture (or the rectangle's colour); alpha 0 is invisible but still drawn.
  Color color;
  /// Share of the width drawn, from the left edge, 0..1 (bars). Values outside are clamped
  /// when drawn.
  float fillAmount = 1.0f;
  /// Drawn or not ("enabled" in data). Hidden images still count in element lists.
  bool enabled = true;

  void fields(FieldVisitor& v) override;
  void loadAssets(Assets& assets) override;
};

}  // namespace eng
