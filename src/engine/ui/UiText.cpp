/*
 * Registers the text component and hands its members to a visitor under their data names.
 */
#include "engine/ui/UiText.h"

#include "engine/core/Range.h"
#include "engine/core/Registry.h"

namespace eng {

ENG_REGISTER(UiText);

void UiText::fields(FieldVisitor& v) {
  // Keep the order of the Alignment enum: "center" sits at index 1, which is kCenter.
  static const std::vector<std::string> kAlignments{"left", "center", "right"};
  v.field("text", text);
  v.field("color", color);
  v.field("fontSize", fontSize);
  v.field("alignment", Choice{alignment, kAlignments});
  v.field("enabled", enabled);
  v.field("outline", outline, Range::atLeast(0));
  v.field("outlineColor", outlineColor);
}

}  // namespace eng
