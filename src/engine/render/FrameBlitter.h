#pragma once
// Puts pictures on the target for the Renderer: sheet frames with their tint passes, on whole
// pixels, from ready scaled copies when the target draws in software (blitted straight onto
// its surface when the renderer has it), and text textures and plain rectangles (a white
// texel of the atlas, if there is one, tinted: drawn along with the pictures around them).
#include <SDL.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/ScaledFrameCache.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"

namespace eng {

/// The pixel line nearest to `v` (halves go up), the same rule all over the screen: two
/// pictures' edges at one place land on one line, so pictures that meet share their edge.
inline double pixelLine(double v) { return std::floor(v + 0.5); }

/// A sheet frame placed on the screen, ready to draw (plain data; made by FrameBlitter::place).
struct PlacedFrame {
  using Pass = ScaledFrameCache::Tint;
  /// A tint channel far above 1 would cost a pass for every unit: one ordinary pass and at
  /// most two added ones reach 3×.
  static constexpr int kMaxPasses = 3;

  const DrawFrame* frame = nullptr;
  SDL_Rect src{};
  /// Screen pixels, top-left origin; each edge on its nearest pixel line unless turned.
  SDL_FRect dst{};
  /// Degrees clockwise on the screen, about `centre` (relative to dst).
  float angle = 0;
  SDL_FPoint centre{};
  int flip = SDL_FLIP_NONE;
  /// Colour modulation stops at 1: an ordinary pass with the channels capped, then added
  /// passes with what each channel has beyond. None: nothing to draw.
  Pass passes[kMaxPasses];
  int passCount = 0;
  /// Scaled copies, one a pass, when they are ready; else empty and the frame is drawn from
  /// the sheet's texture.
  ScaledCopy copies[kMaxPasses];
  /// When the tinted copies are not ready (a tint that changes every frame), an untinted copy
  /// of a level, unmirrored frame the tint is blended from as it is drawn, if ready: the same
  /// pixels the renderer would draw from the sheet.
  ScaledCopy plain;

  bool fromCopies() const { return passCount > 0 && static_cast<bool>(copies[0]); }
  /// Screen rows (top-left origin) from which down to its lower edge the frame hides what
  /// lies beneath it; dst.y + dst.h when no such band, or it is not drawn from copies.
  float solidFrom() const;
};

class FrameBlitter {
 public:
  /// `surface`: what a software `target` draws into, or null; `atlas`: where rectangles find
  /// their white texel, or null. All must outlive the blitter.
  FrameBlitter(SDL_Renderer* target, SDL_Surface* surface, bool software,
               TextureAtlas* atlas = nullptr);

  /// Places `src` of frame `f` at `dst` (top-left origin), turned `angle` degrees clockwise
  /// about `centre`, mirrored by `flip` bits and tinted (channels above 1 brighten).
  PlacedFrame place(const DrawFrame& f, const SDL_Rect& src, const SDL_FRect& dst, float angle,
                    const SDL_FPoint& centre, int flip, Color tint);
  /// Draws a placed frame; rows at and below `clipBottom` (top-left origin) are left out where
  /// that saves work (a later picture covers them).
  void draw(const PlacedFrame& p, float clipBottom = 1e9f);
  /// `src` of a text texture (white; null: all of it) tinted by `tint`. `pixels`: the
  /// texture's own pixels, if kept; a software target's surface then has a tinted text at its
  /// own size on whole pixels blended straight onto it, as the renderer would.
  void drawText(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color tint,
                const SDL_Surface* pixels = nullptr);
  void fill(const SDL_FRect& dst, Color color);
  /// Fills rows 0..rows-1 of the screen with `color` (the whole screen if rows ≥ its height).
  void clear(Color color, int rows, int width, int height);

  /// The scaled copies made so far.
  const ScaledFrameCache& copies() const { return scaled_; }
  /// Ends a frame: copies unused for a while are dropped.
  void endFrame() { scaled_.endFrame(); }
  /// Draws made since the counter was last reset.
  int drawCalls() const { return drawCalls_; }
  void resetDrawCalls() { drawCalls_ = 0; }

 private:
  void drawPasses(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, float angle,
                  const SDL_FPoint* centre, int flip, const PlacedFrame::Pass* passes, int n);
  void blit(SDL_Surface* copy, const SDL_FRect& at, float clipBottom);
  /// Blends the tint of a one-pass frame from its untinted copy, when the renderer would draw
  /// it the same way: wholly on the screen, modulated. False: left to the renderer.
  bool blendPlain(const PlacedFrame& p);
  void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, float angle,
            const SDL_FPoint* centre, int flip);

  SDL_Renderer* target_;
  SDL_Surface* surface_;
  bool software_;
  TextureAtlas* atlas_;
  ScaledFrameCache scaled_;
  int drawCalls_ = 0;
};

}  // namespace eng
