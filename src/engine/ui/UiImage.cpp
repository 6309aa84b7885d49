/*
 * Ties an image's settings to their data names and looks its sprite up at loading, so a bad name
 * is reported against its field; an empty one is skipped.
 */
#include "engine/ui/UiImage.h"

#include "engine/assets/Assets.h"
#include "engine/core/Registry.h"

namespace eng {

ENG_REGISTER(UiImage);

void UiImage::fields(FieldVisitor& v) {
  v.field("sprite", sprite);
  v.field("color", color);
  v.field("fillAmount", fillAmount);
  v.field("enabled", enabled);
}

void UiImage::loadAssets(Assets& assets) {
  if (sprite.empty()) return;
  try {
    assets.sprite(sprite);
  } catch (const std::exception& e) {
    throw AssetFieldError("sprite", "sprite '" + sprite + "': " + e.what());
  }
}

}  // namespace eng
