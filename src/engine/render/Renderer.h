#pragma once
// Draws a scene into an SDL renderer (a window's or an OffscreenTarget's): the world through
// the scene's camera, sorted by sorting order, then every canvas on top.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Backdrop.h"
#include "engine/render/FrameBlitter.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"

namespace eng {

class Assets;
class Camera;
class Canvas;
class Component;
class Object;
class OffscreenTarget;
class Scene;
class Sprite;
class UiImage;
class UiText;
class WorldText;

class Renderer {
 public:
  /// How a pressed button's image is darkened (colour multiplied).
  static constexpr float kPressedShade = 0.7f;
  /// How a button that is not interactable is greyed (colour and alpha multiplied).
  static constexpr float kDisabledShade = 0.6f, kDisabledAlpha = 0.5f;

  /// Draws into `target` with the sprites of `assets` and DejaVu Sans from FontFinder (a
  /// DataError if it is nowhere). `softwareSurface`: the surface a software renderer draws
  /// into, if the caller has it; frames are then blitted onto it straight from ready scaled
  /// copies (AlphaBlit), many times faster than the renderer blends scaled pictures (the
  /// renderer must then have no clip rectangle of its own). Everything given must outlive
  /// the renderer.
  Renderer(SDL_Renderer* target, Assets& assets, SDL_Surface* softwareSurface = nullptr);
  Renderer(SDL_Renderer* target, Assets& assets, const std::filesystem::path& font,
           SDL_Surface* softwareSurface = nullptr);
  /// Draws into an off-screen picture, blitting onto its surface directly.
  Renderer(OffscreenTarget& target, Assets& assets);

  /// Colour the screen is cleared to before the world is drawn.
  Color clearColor{0, 0, 0, 1};
  /// Whether a software renderer blitting onto its surface keeps the world's first pictures
  /// as drawn while they stay the same (Backdrop); off, every frame draws them all.
  bool keepBackdrop = true;

  /// Draws one frame of `scene`. The target is the screen: the scene's screen size is set to
  /// the target's first, so its camera and canvases lay out for what is drawn. Does not
  /// present a window. A missing picture or unknown frame throws DataError.
  void draw(Scene& scene);

  TextureCache& textures() { return textures_; }
  TextCache& texts() { return texts_; }
  /// The atlas pictures and texts are packed in; null when the target draws in software.
  const TextureAtlas* atlas() const { return atlas_.get(); }
  /// Scaled copies of frames; used only when the target draws in software.
  const ScaledFrameCache& scaledFrames() const { return blitter_.copies(); }
  /// The kept far part of the world; null unless the target is a surface drawn in software.
  const Backdrop* backdrop() const { return backdrop_.get(); }
  /// Texture, surface and rectangle draws made by the last frame.
  int drawCalls() const { return blitter_.drawCalls(); }

 private:
  /// A sprite (or a copy of a repeated one) or a world text in the world pass. A sprite is
  /// placed as it is gathered, before anything is drawn, so later pictures can hide earlier
  /// ones.
  struct WorldItem {
    const Component* component;
    /// Where in placed_ the sprite's picture is; kNotPlaced for a text or a sprite that
    /// shows nothing.
    std::uint32_t placed;
    /// Rows at and below this screen y are hidden by later opaque pictures.
    float hiddenFrom;
    bool text;
  };
  static constexpr std::uint32_t kNotPlaced = static_cast<std::uint32_t>(-1);
  /// What is placed of an item; nothing drawn (no passes, an empty rectangle) for one not
  /// placed.
  const PlacedFrame& placedOf(const WorldItem& item) const;

  /// The world's items in creation order, their sprites placed; then world_ in draw order.
  void gatherWorld(const Scene& scene, const Camera& camera);
  /// The order the gathered items draw in, by sorting order then creation: the last frame's
  /// when every item's sorting order is as it was.
  const std::vector<std::uint64_t>& drawOrder();
  /// The copies of a repeated sprite that can show: the first one's number (copy n stands n
  /// steps along the world's x from the sprite), the step in world units and how many; the
  /// sprite itself only when it does not repeat.
  struct Copies {
    double first = 0, step = 0;
    int count = 1;
  };
  Copies copiesInView(const Sprite& sprite, const Camera& camera);
  /// Places the sprite `shift` world units along x (a repeated sprite's copy) into placed_:
  /// where it went, or kNotPlaced when it shows nothing or lies off the screen.
  std::uint32_t placeSprite(const Sprite& sprite, double shift, const Camera& camera);
  /// Marks what later pictures hide; the rows from which the whole screen width is hidden.
  int hideCovered();
  /// Draws the world's pictures from number `from` on, keeping the screen before number
  /// `keepAt` (Backdrop::kNone: nowhere).
  void drawWorld(const Camera& camera, std::size_t from, std::size_t keepAt);
  void drawWorldText(const WorldText& text, const Camera& camera);
  void drawCanvases(const Scene& scene);
  /// `opacity`: the share of alpha the elements above `o` leave it.
  void drawElements(const Object& o, float scale, float opacity = 1);
  void drawImage(const UiImage& image, float opacity);
  void drawUiText(const UiText& text, float scale, float opacity);
  /// A text's outline (if it has one, tinted `outline`, faded with `fill`'s alpha) and then its
  /// glyphs at `dst`, both scaled by sx, sy.
  void drawText(const TextTexture& t, const SDL_FRect& dst, float sx, float sy, Color fill,
                Color outline);
  /// The top-left-origin y of a box `h` high whose lower edge is `y` up from the bottom.
  float flipY(float y, float h) const { return static_cast<float>(height_) - y - h; }

  SDL_Renderer* target_;
  /// Where pictures and texts are packed for a renderer that draws on a GPU: what is drawn
  /// from one page in a row reaches the driver as one draw.
  std::unique_ptr<TextureAtlas> atlas_;
  TextureCache textures_;
  TextCache texts_;
  FrameBlitter blitter_;
  int width_ = 0, height_ = 0;
  std::vector<WorldItem> gathered_;
  /// The pictures of the sprites placed this frame, in the order they were gathered.
  std::vector<PlacedFrame> placed_;
  /// Each gathered item's sorting order (high half, offset to sort as unsigned) and number in
  /// creation order (low half); and the same sorted, for the keys the last sort had.
  std::vector<std::uint64_t> keys_, sortedFor_, sorted_;
  /// The gathered items in draw order.
  std::vector<WorldItem> world_;
  std::unique_ptr<Backdrop> backdrop_;
  std::vector<Backdrop::Look> looks_;
  std::vector<const Canvas*> canvases_;
};

}  // namespace eng
