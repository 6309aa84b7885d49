#pragma once
// The far part of the world kept as drawn, for a renderer that draws in software onto a
// surface of its own: the sky, the hills and the ground stay where they are while the camera
// does not move, so the first pictures of a frame that are the same as the last frame's are
// drawn once, kept as a copy of the screen, and put back by one copy of memory each frame
// after, instead of being blended again layer over layer. One screen's worth of pixels is
// held (four bytes each: 14 MiB at 2560×1440).
#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameBlitter.h"

namespace eng {

class Backdrop {
 public:
  /// What one picture of the world puts on the screen; `keepable` false for what the
  /// backdrop cannot hold (a text), which ends the kept run.
  struct Look {
    PlacedFrame placed;
    /// Rows at and below this screen y are left out (hidden by later pictures).
    float hiddenFrom = 0;
    bool keepable = false;
  };
  /// No position: the frame keeps nothing.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  /// `screen`: the surface the renderer draws into; it must outlive the backdrop.
  explicit Backdrop(SDL_Surface* screen) : screen_(screen) {}
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  /// Begins a frame whose world pictures, in draw order, are `looks`, on a screen cleared to
  /// `clear` in its first `clearRows` rows. When the kept picture shows this frame's first
  /// pictures, it is put on the screen (the renderer flushed first) and their number is
  /// returned: neither the clear nor they are to be drawn. Else 0: clear and draw them all.
  std::size_t begin(SDL_Renderer* renderer, std::vector<Look>& looks, Color clear, int clearRows);
  /// Before which picture of this frame the screen is to be kept (keep()), or kNone: the
  /// run of pictures the same as last frame's, when it covers at least the screen's area.
  std::size_t keepAt() const { return keepAt_; }
  /// Keeps the screen as it is now, holding this frame's first keepAt() pictures (the
  /// renderer flushed first).
  void keep(SDL_Renderer* renderer);

  /// Frames that put the kept picture back, and pictures they did not draw.
  long long restores() const { return restores_; }
  long long picturesSaved() const { return saved_; }
  /// The bytes the kept picture holds (0 before anything is kept).
  std::size_t bytes() const;

  /// Whether two looks draw the same pixels.
  static bool same(const Look& a, const Look& b);

 private:
  /// The first n looks of `a` and `b` that are the same.
  static std::size_t common(const std::vector<Look>& a, const std::vector<Look>& b);
  /// Screen pixels the first n looks cover (clipped to the screen and their hidden rows).
  double area(const std::vector<Look>& looks, std::size_t n) const;
  void copy(SDL_Surface* from, SDL_Surface* to) const;

  SDL_Surface* screen_;
  SDL_Surface* kept_ = nullptr;
  /// The looks the kept picture holds, and the clear it began with.
  std::vector<Look> keptLooks_;
  Color keptClear_{};
  int keptRows_ = -1;
  /// Last frame's looks and clear.
  std::vector<Look> last_;
  Color lastClear_{};
  int lastRows_ = -1;
  std::size_t keepAt_ = kNone;
  long long restores_ = 0, saved_ = 0;
};

}  // namespace eng
