#pragma once
// Draws a scene into an SDL renderer (a window's or an OffscreenTarget's): the world through
// the scene's camera, sorted by sorting order, then every canvas on top.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

class Assets;
class Camera;
class Canvas;
class Component;
class Object;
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
  /// DataError if it is nowhere). Both must outlive the renderer.
  Renderer(SDL_Renderer* target, Assets& assets);
  Renderer(SDL_Renderer* target, Assets& assets, const std::filesystem::path& font);

  /// Colour the screen is cleared to before the world is drawn.
  Color clearColor{0, 0, 0, 1};

  /// Draws one frame of `scene`. The target is the screen: the scene's screen size is set to
  /// the target's first, so its camera and canvases lay out for what is drawn. Does not
  /// present a window. A missing picture or unknown frame throws DataError.
  void draw(Scene& scene);

  TextureCache& textures() { return textures_; }
  TextCache& texts() { return texts_; }
  /// Texture and rectangle draws made by the last frame.
  int drawCalls() const { return drawCalls_; }

 private:
  /// A sprite or world text in the world pass, ordered by sorting order then creation.
  struct WorldItem {
    int order;
    std::uint32_t seq;
    const Component* component;
    bool text;
  };

  void drawWorld(const Scene& scene);
  void gatherWorld(const Scene& scene);
  void drawSprite(const Sprite& sprite, const Camera& camera);
  void drawWorldText(const WorldText& text, const Camera& camera);
  void drawCanvases(const Scene& scene);
  void drawElements(const Object& o, const Canvas& canvas, float scale);
  void drawImage(const UiImage& image);
  void drawUiText(const UiText& text, float scale);
  /// Draws `texture` tinted by `tint`; channels above 1 brighten by added passes.
  void drawTinted(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, float angle,
                  const SDL_FPoint* centre, SDL_RendererFlip flip, Color tint);
  void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, float angle,
            const SDL_FPoint* centre, SDL_RendererFlip flip);
  /// The top-left-origin y of a box `h` high whose lower edge is `y` up from the bottom.
  float flipY(float y, float h) const { return static_cast<float>(height_) - y - h; }

  SDL_Renderer* target_;
  TextureCache textures_;
  TextCache texts_;
  int width_ = 0, height_ = 0;
  int drawCalls_ = 0;
  std::vector<WorldItem> world_;
  std::vector<const Canvas*> canvases_;
};

}  // namespace eng
