#pragma once
// Blends a tinted picture onto a surface the way SDL's own software blitter does when a
// picture with an alpha channel is colour- or alpha-modulated (every channel multiplied by
// the tint, then alpha-blended, in SDL's integer arithmetic), pixel for pixel the same, but
// passing over the clear pixels, which leave the screen as it is: most of a text. A plain
// rectangle blends as a white picture tinted its colour would, the way SDL's software renderer
// fills one.
#include <SDL.h>

#include <cstdint>

namespace eng {

struct Modulation {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// Whether `from` onto `to` with modulation `m` is a blend this function draws as SDL does:
/// both ARGB8888, and a modulation (SDL blits unmodulated pictures another way).
bool canBlendModulated(const SDL_Surface* from, const SDL_Surface* to, Modulation m);

/// `src` of `from` onto `to` with its top-left corner at x, y, clipped to `to`; as
/// SDL_BlitSurface with that modulation and SDL_BLENDMODE_BLEND gives. `to` has no clip
/// rectangle of its own.
void blendModulated(const SDL_Surface* from, SDL_Rect src, SDL_Surface* to, int x, int y,
                    Modulation m);

/// `r` of `to` (clipped to it) under `colour`, as an SDL software renderer drawing onto `to`
/// with SDL_BLENDMODE_BLEND fills that rectangle.
void blendFill(SDL_Surface* to, SDL_Rect r, Modulation colour);

}  // namespace eng
