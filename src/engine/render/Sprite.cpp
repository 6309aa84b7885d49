#include "engine/render/Sprite.h"

#include "engine/assets/Assets.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace eng {

ENG_REGISTER(Sprite);

void Sprite::fields(FieldVisitor& v) {
  v.field("image", image);
  v.field("flipX", flipX);
  v.field("flipY", flipY);
  v.field("color", color);
  v.field("enabled", enabled);
  v.field("sortingOrder", sortingOrder);
  v.field("offset", offset);
  v.field("repeatX", repeatX);
}

void Sprite::onAttach() { scene().addDrawable(*this, false); }
void Sprite::onDetach() { scene().removeDrawable(*this); }

void Sprite::loadAssets(Assets& assets) {
  if (image.empty()) return;
  try {
    assets.sprite(image);
  } catch (const std::exception& e) {
    throw AssetFieldError("image", "sprite '" + image + "': " + e.what());
  }
}

void Sprite::setMaterialFloat(std::string_view name, float v) {
  for (auto& [n, value] : material_)
    if (n == name) {
      value = v;
      return;
    }
  material_.emplace_back(name, v);
}

float Sprite::materialFloat(std::string_view name, float fallback) const {
  for (const auto& [n, value] : material_)
    if (n == name) return value;
  return fallback;
}

}  // namespace eng
