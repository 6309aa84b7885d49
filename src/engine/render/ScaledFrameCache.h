#pragma once
// Copies of sheet frames already scaled (nearest-neighbour), mirrored and tinted the way they
// are drawn, for targets that draw in software: SDL blends an unscaled, unmodulated copy many
// times faster than it scales and modulates while blending, and a surface copy blitted straight
// onto the target's surface (AlphaBlit) faster still.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace eng {

/// A ready copy: a texture of the renderer or a surface to blit, whichever the cache makes.
struct ScaledCopy {
  SDL_Texture* texture = nullptr;
  SDL_Surface* surface = nullptr;
  /// The first row from which down to the bottom no pixel lets anything show through; the
  /// copy's height when the bottom row already does.
  int solidFrom = 0;
  /// The copy's size in pixels.
  int w = 0, h = 0;
  explicit operator bool() const { return texture || surface; }
};

class ScaledFrameCache {
 public:
  /// Frames an unused copy is kept for before endFrame drops it.
  static constexpr long long kKeepFrames = 300;
  /// Copies larger than this many pixels are not made: a 2560×1440 screen is 3.7 million,
  /// and a background layer drawn half again as wide as the view about 6 million there.
  static constexpr long long kMaxPixels = 16 << 20;
  /// The copies held, all together, never pass this many pixels (four bytes each: 128 MiB);
  /// past it a frame is scaled as it is drawn until unused copies have gone.
  static constexpr long long kBudgetPixels = 32 << 20;

  /// The colour and alpha modulation baked into a copy; `add` makes a copy for an additive
  /// pass (blended by adding) instead of an ordinary one.
  struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool add = false;
    friend bool operator==(const Tint&, const Tint&) = default;
  };

  /// Copies become textures of `renderer`; with null, surfaces instead.
  /// The renderer must outlive the cache.
  explicit ScaledFrameCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ScaledFrameCache();
  ScaledFrameCache(const ScaledFrameCache&) = delete;
  ScaledFrameCache& operator=(const ScaledFrameCache&) = delete;

  /// `src` of `pixels` (ARGB8888) scaled to w×h, mirrored (SDL_RendererFlip bits) and tinted,
  /// blending set; draw it as it is. Empty the first frame a copy is asked for: a copy asked
  /// for only once (a sprite that grows or fades every frame) is not worth making.
  ScaledCopy get(SDL_Surface* pixels, const SDL_Rect& src, int w, int h, int flip, Tint tint);
  /// Ends a frame: drops the copies not asked for during the last kKeepFrames frames.
  void endFrame();

  /// Copies made so far, entries held now, and the pixels of the copies held now.
  long long made() const { return made_; }
  long long heldPixels() const { return heldPixels_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Key {
    const SDL_Surface* pixels;
    int x, y, srcW, srcH, w, h, flip;
    Tint tint;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    ScaledCopy copy;  // empty until asked for on a second frame
    long long firstAsked = 0, lastUsed = 0;
  };

  ScaledCopy make(SDL_Surface* pixels, const SDL_Rect& src, int w, int h, int flip,
                  Tint tint) const;
  void release(ScaledCopy& c);

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  long long frame_ = 0;
  long long made_ = 0;
  long long heldPixels_ = 0;
};

}  // namespace eng
