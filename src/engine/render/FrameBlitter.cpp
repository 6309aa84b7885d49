#include "engine/render/FrameBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/AlphaBlit.h"
#include "engine/render/ModulatedBlend.h"

namespace eng {

namespace {

std::uint8_t byte(float c) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

/// Screen coordinates past which a rectangle is left to the renderer (whole-pixel arithmetic
/// would overflow).
constexpr float kFarOff = 1e8f;

int passesFor(Color tint, PlacedFrame::Pass* out) {
  const std::uint8_t a = byte(tint.a);
  if (a == 0) return 0;
  out[0] = {byte(tint.r), byte(tint.g), byte(tint.b), a, false};
  int n = 1;
  for (; n < PlacedFrame::kMaxPasses; ++n) {
    const float p = static_cast<float>(n);
    const PlacedFrame::Pass extra{byte(tint.r - p), byte(tint.g - p), byte(tint.b - p), a, true};
    if (extra.r == 0 && extra.g == 0 && extra.b == 0) break;
    out[n] = extra;
  }
  return n;
}

}  // namespace

float PlacedFrame::solidFrom() const {
  const float bottom = dst.y + dst.h;
  if (!fromCopies() || passes[0].a != 255 || copies[0].solidFrom >= static_cast<int>(dst.h))
    return bottom;
  return dst.y + static_cast<float>(copies[0].solidFrom);
}

FrameBlitter::FrameBlitter(SDL_Renderer* target, SDL_Surface* surface, bool software,
                           TextureAtlas* atlas)
    : target_(target),
      surface_(surface),
      software_(software),
      atlas_(atlas),
      scaled_(surface ? nullptr : target) {}

PlacedFrame FrameBlitter::place(const DrawFrame& f, const SDL_Rect& src, const SDL_FRect& dst,
                                float angle, const SDL_FPoint& centre, int flip, Color tint) {
  PlacedFrame p;
  p.frame = &f;
  p.src = src;
  p.passCount = passesFor(tint, p.passes);
  if (angle != 0) {
    p.dst = dst;
    p.angle = angle;
    p.centre = centre;
    p.flip = flip;
    return p;
  }
  // Each edge on its nearest pixel line rather than the corner rounded and the size rounded
  // apart: pictures that meet share their edge at any scale, with no line of what lies
  // beneath between them. At a whole-number scale a picture's size is whole and stays the
  // same as it moves; at another it is one pixel more or less by where it stands.
  const double x0 = pixelLine(dst.x), y0 = pixelLine(dst.y);
  const float w = static_cast<float>(pixelLine(static_cast<double>(dst.x) + dst.w) - x0);
  const float h = static_cast<float>(pixelLine(static_cast<double>(dst.y) + dst.h) - y0);
  if (w < 1 || h < 1) p.passCount = 0;
  p.dst = {static_cast<float>(x0), static_cast<float>(y0), w, h};
  p.flip = flip;
  if (!software_ || p.passCount == 0) return p;
  for (int i = 0; i < p.passCount; ++i)
    if (!(p.copies[i] = scaled_.get(f.pixels, src, static_cast<int>(w), static_cast<int>(h), flip,
                                    p.passes[i]))) {
      p.copies[0] = {};  // all or none: the sheet's texture draws every pass
      break;
    }
  if (!p.copies[0] && surface_ && p.passCount == 1 && flip == SDL_FLIP_NONE &&
      !(p.passes[0] == PlacedFrame::Pass{}))
    p.plain = scaled_.get(f.pixels, src, static_cast<int>(w), static_cast<int>(h), flip, {});
  return p;
}

void FrameBlitter::draw(const PlacedFrame& p, float clipBottom) {
  if (!p.fromCopies()) {
    if (p.plain && blendPlain(p)) return;
    const SDL_Rect src{p.src.x + p.frame->at.x, p.src.y + p.frame->at.y, p.src.w, p.src.h};
    drawPasses(p.frame->texture, &src, p.dst, p.angle, &p.centre, p.flip, p.passes, p.passCount);
    return;
  }
  for (int i = 0; i < p.passCount; ++i) {
    if (p.copies[i].surface) {
      blit(p.copies[i].surface, p.dst, clipBottom);
      continue;
    }
    ++drawCalls_;
    SDL_RenderCopyF(target_, p.copies[i].texture, nullptr, &p.dst);
  }
}

void FrameBlitter::drawText(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                            Color tint, const SDL_Surface* pixels) {
  PlacedFrame::Pass passes[PlacedFrame::kMaxPasses];
  const int n = passesFor(tint, passes);
  int first = 0;
  if (n > 0 && surface_ && pixels) {
    const SDL_Rect whole{0, 0, pixels->w, pixels->h};
    const SDL_Rect& from = src ? *src : whole;
    const Modulation m{passes[0].r, passes[0].g, passes[0].b, passes[0].a};
    Uint32 format = 0;
    // The texture holds the same pixels when it is of their format.
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 &&
        format == pixels->format->format && canBlendModulated(pixels, surface_, m) &&
        dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y) &&
        dst.w == static_cast<float>(from.w) && dst.h == static_cast<float>(from.h)) {
      ++drawCalls_;
      SDL_RenderFlush(target_);  // keep the renderer's own drawing in order with ours
      blendModulated(pixels, from, surface_, static_cast<int>(dst.x), static_cast<int>(dst.y), m);
      first = 1;  // the added passes, if any, as before
    }
  }
  drawPasses(texture, src, dst, 0, nullptr, SDL_FLIP_NONE, passes + first, n - first);
}

void FrameBlitter::fill(const SDL_FRect& dst, Color c) {
  ++drawCalls_;
  if (surface_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888 &&
      std::abs(dst.x) < kFarOff && std::abs(dst.y) < kFarOff && dst.w < kFarOff &&
      dst.h < kFarOff) {
    // The rectangle the software renderer fills: corner and size each cut to whole pixels
    // (towards zero), at least one pixel each way.
    const SDL_Rect r{static_cast<int>(dst.x), static_cast<int>(dst.y),
                     std::max(static_cast<int>(dst.w), 1), std::max(static_cast<int>(dst.h), 1)};
    SDL_RenderFlush(target_);  // keep the renderer's own drawing in order with ours
    blendFill(surface_, r, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    return;
  }
  if (const AtlasPlace* white = atlas_ ? &atlas_->white() : nullptr; white && *white) {
    // White times the colour is the colour, blended as the renderer's own fill blends it.
    SDL_SetTextureBlendMode(white->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(white->texture, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(white->texture, byte(c.a));
    SDL_RenderCopyF(target_, white->texture, &white->rect, &dst);
    return;
  }
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(target_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  SDL_RenderFillRectF(target_, &dst);
}

void FrameBlitter::clear(Color c, int rows, int width, int height) {
  if (rows <= 0) return;
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  if (rows >= height) {
    SDL_RenderClear(target_);
  } else {
    const SDL_Rect top{0, 0, width, rows};
    SDL_RenderFillRect(target_, &top);
  }
}

void FrameBlitter::drawPasses(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                              float angle, const SDL_FPoint* centre, int flip,
                              const PlacedFrame::Pass* passes, int n) {
  for (int i = 0; i < n; ++i) {
    const PlacedFrame::Pass& p = passes[i];
    SDL_SetTextureBlendMode(texture, p.add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, p.r, p.g, p.b);
    SDL_SetTextureAlphaMod(texture, p.a);
    copy(texture, src, dst, angle, centre, flip);
  }
}

void FrameBlitter::blit(SDL_Surface* copy, const SDL_FRect& at, float clipBottom) {
  const int y = static_cast<int>(at.y);
  const int keep = std::min(copy->h, static_cast<int>(clipBottom) - y);
  if (keep <= 0) return;
  ++drawCalls_;
  SDL_RenderFlush(target_);  // keep the renderer's own drawing in order with ours
  SDL_Rect d{static_cast<int>(at.x), y, copy->w, copy->h};
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(copy, &mode);
  if (mode == SDL_BLENDMODE_BLEND) {
    if (canBlitAlpha(copy, surface_)) {
      blitAlpha(copy, surface_, d.x, d.y, y + keep);
      return;
    }
    // Elsewhere SDL blends its run-length encoding the same way: as it always has.
    SDL_SetSurfaceRLE(copy, 1);
  }
  if (keep >= copy->h) {
    SDL_BlitSurface(copy, nullptr, surface_, &d);
    return;
  }
  // Only the rows left showing.
  const SDL_Rect visible{0, 0, surface_->w, y + keep};
  SDL_SetClipRect(surface_, &visible);
  SDL_BlitSurface(copy, nullptr, surface_, &d);
  SDL_SetClipRect(surface_, nullptr);
}

bool FrameBlitter::blendPlain(const PlacedFrame& p) {
  const PlacedFrame::Pass& tint = p.passes[0];
  const Modulation m{tint.r, tint.g, tint.b, tint.a};
  const int x = static_cast<int>(p.dst.x), y = static_cast<int>(p.dst.y);
  Uint32 format = 0;
  // Partly off the screen, the renderer scales through a picture of its own: left to it.
  if (tint.add || x < 0 || y < 0 || x + p.plain.w > surface_->w || y + p.plain.h > surface_->h ||
      !canBlendModulated(p.plain.surface, surface_, m) ||
      SDL_QueryTexture(p.frame->texture, &format, nullptr, nullptr, nullptr) != 0 ||
      format != p.frame->pixels->format->format)
    return false;
  ++drawCalls_;
  SDL_RenderFlush(target_);  // keep the renderer's own drawing in order with ours
  blendModulated(p.plain.surface, {0, 0, p.plain.w, p.plain.h}, surface_, x, y, m);
  return true;
}

void FrameBlitter::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                        float angle, const SDL_FPoint* centre, int flip) {
  ++drawCalls_;
  if (angle == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(target_, texture, src, &dst);
  else
    SDL_RenderCopyExF(target_, texture, src, &dst, angle, centre,
                      static_cast<SDL_RendererFlip>(flip));
}

}  // namespace eng
