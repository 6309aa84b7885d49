#pragma once
// The sprite sheets' pictures as textures of one SDL renderer, each loaded on first use, and
// every "sheet/frame" name resolved once into what drawing it needs.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/SpriteSheet.h"

namespace eng {

class Assets;

/// A frame ready to draw: its sheet's texture, its rectangle and pivot, the sheet's scale.
struct DrawFrame {
  SDL_Texture* texture = nullptr;
  const SpriteFrame* frame = nullptr;
  float pixelsPerUnit = 32.0f;
};

class TextureCache {
 public:
  /// Both must outlive the cache; its textures belong to `renderer`.
  TextureCache(SDL_Renderer* renderer, Assets& assets);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The frame "sheet/frame". Throws DataError for an unknown sheet or frame, or a picture
  /// that is missing or unreadable (naming the picture and the sheet that names it).
  const DrawFrame& frame(std::string_view ref);
  /// The sheet's picture as a texture (alpha-blended, scaled nearest-neighbour for the pixel
  /// art), loaded on first use.
  SDL_Texture* texture(const SpriteSheet& sheet);

  /// Pictures loaded so far.
  std::size_t textureCount() const { return textures_.size(); }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  SDL_Texture* load(const SpriteSheet& sheet) const;

  SDL_Renderer* renderer_;
  Assets& assets_;
  std::unordered_map<const SpriteSheet*, SDL_Texture*> textures_;
  std::unordered_map<std::string, DrawFrame, NameHash, std::equal_to<>> frames_;
};

}  // namespace eng
