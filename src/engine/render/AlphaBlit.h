#pragma once
// Blits a picture with an alpha channel onto a surface the way SDL's software blitter does
// once it has run-length encoded the picture for SDL_BLENDMODE_BLEND, pixel for pixel the
// same: clear pixels leave the screen as it is, opaque ones replace it, and the others mix
// with it in SDL's own shortcut arithmetic (the screen's alpha then opaque). Four pixels at a
// time, without the encoding.
#include <SDL.h>

namespace eng {

/// Whether blitAlpha draws `from` onto `to` as SDL would: both ARGB8888.
bool canBlitAlpha(const SDL_Surface* from, const SDL_Surface* to);

/// All of `from` onto `to` with its top-left corner at x, y, clipped to `to` and to the rows
/// above `rowsBelow` (a screen row, top-left origin); as SDL_BlitSurface of the encoded
/// picture gives with that clip rectangle.
void blitAlpha(const SDL_Surface* from, SDL_Surface* to, int x, int y, int rowsBelow);

}  // namespace eng
