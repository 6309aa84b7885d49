#pragma once
// Text drawn in the world at its object (damage numbers and the like), centred on it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class WorldText : public Component {
  ENG_COMPONENT(WorldText)
 public:
  std::string text;
  /// Alpha fades the text; alpha 0 is invisible but still "drawn".
  Color color;
  /// Height of a line in world units.
  float fontSize = 0.5f;
  /// Width of a ring of `outlineColor` round every glyph, in world units like the font size
  /// (at least a pixel when above 0); 0: none. The glyphs stay where they were without it.
  float outline = 0;
  /// Colour of the outline; its alpha is multiplied by the text's, so it fades with it.
  Color outlineColor{0.06f, 0.04f, 0.1f, 1};
  /// Drawn or not ("enabled" in data).
  bool enabled = true;
  /// Sorted with the sprites: higher draws later (on top).
  int sortingOrder = 0;

  void fields(FieldVisitor& v) override;
  /// Joins and leaves the scene's list of what the renderer draws.
  void onAttach() override;
  void onDetach() override;
};

}  // namespace eng
