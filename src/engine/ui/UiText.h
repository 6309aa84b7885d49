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
  /// Width of a ring of `outlineColor` round every glyph, in canvas units like the font size
  /// (at least a pixel when above 0); 0: none. The glyphs stay where they were without it.
  float outline = 0;
  /// Colour of the outline; its alpha is multiplied by the text's, so it fades with it.
  Color outlineColor{0.06f, 0.04f, 0.1f, 1};
  /// Drawn or not ("enabled" in data). Hidden texts still count in element lists.
  bool enabled = true;

  void fields(FieldVisitor& v) override;
};

}  // namespace eng
