/*
 * Ties a text's settings to their data names, with a lower bound of 0 declared for the outline
 * width, and keeps it among the scene's drawables from attach to detach.
 */
#include "engine/render/WorldText.h"

#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace eng {

ENG_REGISTER(WorldText);

void WorldText::fields(FieldVisitor& v) {
  v.field("text", text);
  v.field("color", color);
  v.field("fontSize", fontSize);
  v.field("enabled", enabled);
  v.field("sortingOrder", sortingOrder);
  v.field("outline", outline, Range::atLeast(0));
  v.field("outlineColor", outlineColor);
}

void WorldText::onAttach() { scene().addDrawable(*this, true); }
void WorldText::onDetach() { scene().removeDrawable(*this); }

}  // namespace eng
