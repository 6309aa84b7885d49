#pragma once
// A picture drawn at its object in the world: one sprite frame, flipped, tinted and sorted,
// with the per-object material values the tint effects of the game write.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/FrameMemo.h"

namespace eng {

class Sprite : public Component {
  ENG_COMPONENT(Sprite)
 public:
  /// Starting frame, "sheet/frame"; empty draws nothing until an Animator sets one.
  std::string image;
  /// Mirrors the picture about its pivot; the art faces right, so flipX means facing left.
  bool flipX = false;
  bool flipY = false;
  /// Tint multiplied into the picture; alpha 0 is invisible but still "drawn".
  Color color;
  /// Drawn or not ("enabled" in data). A hidden sprite keeps animating.
  bool enabled = true;
  /// Higher draws later (on top); ties draw in creation order.
  int sortingOrder = 0;
  /// Where the picture's pivot sits in the object's own space: it turns and scales with the
  /// object, but the flips do not mirror it. Lets a picture stand lower or higher than the
  /// point its object's rules measure from.
  Vec2 offset;
  /// Drawn again and again side by side along the world's x axis, one picture's width apart,
  /// out to both edges of the view: a ground strip or a background layer that reaches the
  /// edges whatever the window's shape. Meant for pictures drawn level.
  bool repeatX = false;

  void fields(FieldVisitor& v) override;
  void loadAssets(Assets& assets) override;
  /// Joins and leaves the scene's list of what the renderer draws.
  void onAttach() override;
  void onDetach() override;

  /// The frame drawn now, "sheet/frame" (the image until an Animator sets another).
  const std::string& frame() const { return frame_.empty() ? image : frame_; }
  /// Shows `ref` instead of the image; an empty ref goes back to the image.
  void setFrame(std::string_view ref) { frame_.assign(ref); }

  /// Per-object material value; "_R_Multi", "_G_Multi" and "_B_Multi" start at 1.
  void setMaterialFloat(std::string_view name, float v);
  /// The value set for `name`, or `fallback` if none was.
  float materialFloat(std::string_view name, float fallback = 0) const;
  /// "_R_Multi", "_G_Multi" and "_B_Multi", the three the tint is multiplied by.
  const std::array<float, 3>& colorMultipliers() const { return multipliers_; }

  /// The renderer's memo of the frame drawn (TextureCache::frame).
  FrameMemo& drawnFrame() const { return drawn_; }

 private:
  std::string frame_;  // empty: the image
  /// "_R_Multi", "_G_Multi" and "_B_Multi" kept apart, read every frame the sprite is drawn.
  std::array<float, 3> multipliers_{1.0f, 1.0f, 1.0f};
  std::vector<std::pair<std::string, float>> material_;  // every other value set
  mutable FrameMemo drawn_;
};

}  // namespace eng
