#pragma once
// A line of user-interface text, placed in its UiRect.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class UiText : public Component {
  ENG_COMPONENT(UiText)
 public:
  enum Alignment { kLeft = 0, kCenter = 1, kRight = 2 };

  std::string text;
  Color color;
  /// Height of a line in canvas units.
  float fontSize = 24.0f;
  /// Horizontal placement in the rect: "left", "center" or "right"; centred vertically.
  int alignment = kLeft;
  /// Drawn or not ("enabled" in data). Hidden texts still count in element lists.
  bool enabled = true;

  void fields(FieldVisitor& v) override;
};

}  // namespace eng
