#pragma once
// The sprite sheets' pictures as textures of one SDL renderer, each loaded on first use (into
// a shared atlas when one is given), and every "sheet/frame" name resolved once into what
// drawing it needs.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/FrameMemo.h"
#include "engine/render/SpriteSheet.h"

namespace eng {

class Assets;
class TextureAtlas;

/// A frame ready to draw: its sheet's texture, its rectangle and pivot, the sheet's scale.
struct DrawFrame {
  SDL_Texture* texture = nullptr;
  /// Where the sheet's picture starts in the texture (not 0, 0 in an atlas): the frame's
  /// rectangle is relative to it.
  SDL_Point at{0, 0};
  /// The sheet's pixels (ARGB8888), kept only when the cache was asked to; else null.
  SDL_Surface* pixels = nullptr;
  const SpriteFrame* frame = nullptr;
  float pixelsPerUnit = 32.0f;
};

class TextureCache {
 public:
  /// All must outlive the cache; its textures belong to `renderer`. `keepPixels` keeps each
  /// picture's pixels beside its texture (for scaled copies made in software). With an
  /// `atlas`, pictures are copied into it (those too large for it keep their own texture).
  TextureCache(SDL_Renderer* renderer, Assets& assets, bool keepPixels = false,
               TextureAtlas* atlas = nullptr);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The frame "sheet/frame". Throws DataError for an unknown sheet or frame, or a picture
  /// that is missing, unreadable, not a PNG, larger than PngHeader::kMaxSide a side or too
  /// small for the sheet's frames (naming the picture and the sheet that names it); the
  /// picture's size is checked from its header before it is decoded.
  const DrawFrame& frame(std::string_view ref);
  /// The same, through `memo`: no lookup while `ref` is the name it remembers from this cache.
  const DrawFrame& frame(std::string_view ref, FrameMemo& memo) {
    if (memo.holds(serial_, ref)) return *memo.frame;
    return remember(ref, memo);
  }
  /// The sheet's picture's texture (alpha-blended, scaled nearest-neighbour for the pixel
  /// art; an atlas page when there is an atlas), loaded on first use.
  SDL_Texture* texture(const SpriteSheet& sheet) { return picture(sheet).texture; }

  /// Pictures loaded so far.
  std::size_t textureCount() const { return textures_.size(); }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    SDL_Point at{0, 0};
    bool own = true;  // not an atlas page
  };

  const DrawFrame& remember(std::string_view ref, FrameMemo& memo);
  const Picture& picture(const SpriteSheet& sheet);
  Picture load(const SpriteSheet& sheet) const;

  SDL_Renderer* renderer_;
  Assets& assets_;
  bool keepPixels_;
  TextureAtlas* atlas_;
  /// Never the same for two caches, even one made where another was: a memo of a cache gone
  /// is never taken for this one's.
  std::uint64_t serial_;
  std::unordered_map<const SpriteSheet*, Picture> textures_;
  /// Never erased while the cache lives: memos point into it.
  std::unordered_map<std::string, DrawFrame, NameHash, std::equal_to<>> frames_;
};

}  // namespace eng
