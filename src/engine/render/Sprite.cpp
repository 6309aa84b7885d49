/*
 * Connects a drawable picture to its data and its scene: a visitor reads or writes its public
 * fields, and attaching and detaching keep the scene's list of drawables in step. Material values
 * take two paths, the three colour multipliers into a fixed array and other names into a list
 * searched in order.
 */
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
  // The result is not kept; the request is made so that a bad reference fails here, reported
  // against the image field.
  try {
    assets.sprite(image);
  } catch (const std::exception& e) {
    throw AssetFieldError("image", "sprite '" + image + "': " + e.what());
  }
}

namespace {

// Where a colour multiplier's name is among the three; -1 for any other name.
int multiplierIndex(std::string_view name) {
  static constexpr std::string_view kNames[] = {"_R_Multi", "_G_Multi", "_B_Multi"};
  for (int i = 0; i < 3; ++i)
    if (name == kNames[i]) return i;
  return -1;
}

}  // namespace

void Sprite::setMaterialFloat(std::string_view name, float v) {
  if (const int i = multiplierIndex(name); i >= 0) {
    multipliers_[static_cast<std::size_t>(i)] = v;
    return;
  }
  // Overwriting a known name in place keeps names unique, which materialFloat relies on when it
  // returns the first match.
  for (auto& [n, value] : material_)
    if (n == name) {
      value = v;
      return;
    }
  material_.emplace_back(name, v);
}

float Sprite::materialFloat(std::string_view name, float fallback) const {
  if (const int i = multiplierIndex(name); i >= 0) return multipliers_[static_cast<std::size_t>(i)];
  for (const auto& [n, value] : material_)
    if (n == name) return value;
  return fallback;
}

}  // namespace eng
