/*
 * Renders text through SDL_ttf on a miss and serves it from a map afterwards, keyed by size,
 * outline, line alignment and the text itself. A miss opens the fonts it needs, renders the glyphs
 * and perhaps their outline to surfaces, then moves both into the atlas or into textures of their
 * own. Entries own what they hold and endFrame drops the stale ones, while opened fonts stay until
 * the cache is destroyed.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/assets/DataError.h"
#include "engine/render/TextureAtlas.h"

namespace eng {

namespace {
// Opening the font at this size measures its line height against its point size.
constexpr int kProbePoints = 100;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path font, TextureAtlas* atlas)
    : renderer_(renderer), atlas_(atlas), fontPath_(std::move(font)) {
  if (TTF_Init() != 0)
    throw DataError(fontPath_.string(), "", "a text renderer: " + std::string(TTF_GetError()));
  TTF_Font* probe = TTF_OpenFont(fontPath_.string().c_str(), kProbePoints);
  // The destructor does not run when a constructor throws, so TTF_Init is undone here; the message
  // is copied first, before the library shuts down.
  if (!probe) {
    std::string why = TTF_GetError();
    TTF_Quit();
    throw DataError(fontPath_.string(), "", "a readable TrueType font: " + why);
  }
  pointsPerPixel_ = static_cast<float>(kProbePoints) / std::max(1, TTF_FontHeight(probe));
  TTF_CloseFont(probe);
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) destroy(e.texture);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

const TextTexture& TextCache::get(std::string_view text, int pixelSize, int outline,
                                  LineAlign lines) {
  // Clamping comes before the lookup, so requests for 600 and 512 pixels share one entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  outline = std::clamp(outline, 0, kMaxOutline);
  // A single line looks the same however lines would line up.
  if (text.find('\n') == std::string_view::npos) lines = kAlignLeft;
  auto it = entries_.find(KeyView{pixelSize, outline, lines, text});
  // An empty result is stored too, so a text that failed to render is not tried again until its
  // entry expires. Map nodes do not move, so the returned reference outlives later calls to get,
  // up to the endFrame that drops the entry.
  if (it == entries_.end())
    it = entries_
             .emplace(Key{pixelSize, outline, lines, std::string(text)},
                      Entry{render(text, pixelSize, outline, lines), 0})
             .first;
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      destroy(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

TTF_Font* TextCache::font(int pixelSize, int outline) {
  const std::pair<int, int> key{pixelSize, outline};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const int points = std::max(1, static_cast<int>(std::lround(pixelSize * pointsPerPixel_)));
  TTF_Font* f = TTF_OpenFont(fontPath_.string().c_str(), points);
  if (f && outline > 0) TTF_SetFontOutline(f, outline);
  fonts_.emplace(key, f);  // null stays: a size that failed is not tried every frame
  return f;
}

SDL_Surface* TextCache::surface(TTF_Font* f, const std::string& text, LineAlign lines) {
  const SDL_Color white{255, 255, 255, 255};
  if (text.find('\n') == std::string::npos) return TTF_RenderUTF8_Blended(f, text.c_str(), white);
#if SDL_TTF_VERSION_ATLEAST(2, 20, 0)
  TTF_SetFontWrappedAlign(f, lines);
#else
  (void)lines;  // older libraries line every line up on the left
#endif
  // A wrap width of 0 breaks lines at newlines alone.
  return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
}

void TextCache::destroy(TextTexture& t) {
  // Atlas textures are shared pages, so just the rectangles are given back; destroying the texture
  // would take the other pictures on the page with it.
  if (t.inAtlas) {
    if (t.texture) atlas_->release({t.texture, t.at});
    if (t.outline) atlas_->release({t.outline, t.outlineAt});
  } else {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.outline) SDL_DestroyTexture(t.outline);
  }
  SDL_FreeSurface(t.pixels);
  SDL_FreeSurface(t.outlinePixels);
  t = {};
}

namespace {

/// The smallest rectangle holding every pixel of `s` (32 bits, alpha in the top byte) whose
/// alpha is above 0; empty when there is none.
SDL_Rect inkOf(const SDL_Surface* s) {
  // Starts inside out so that the first inked pixel sets every edge; ink in columns 2 to 5 and
  // rows 1 to 3 gives {2, 1, 4, 3}. A right edge still at -1 means no ink was found.
  int left = s->w, right = -1, top = s->h, bottom = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = y;
      }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

SDL_Texture* TextCache::own(SDL_Surface* s) const {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

TextTexture TextCache::render(std::string_view text, int pixelSize, int outline, LineAlign lines) {
  if (text.empty()) return {};
  TTF_Font* f = font(pixelSize, 0);
  TTF_Font* grown = outline > 0 ? font(pixelSize, outline) : nullptr;
  // An outlined text needs both fonts; if either cannot be opened, nothing is rendered and the
  // render count stays as it was.
  if (!f || (outline > 0 && !grown)) return {};
  ++renders_;
  const std::string s(text);
  SDL_Surface* plain = surface(f, s, lines);
  if (!plain) return {};
  SDL_Surface* ring = grown ? surface(grown, s, lines) : nullptr;
  TextTexture t;
  t.w = plain->w;
  t.h = plain->h;
  t.ink = inkOf(plain);
  if (ring) {
    t.outlineW = ring->w;
    t.outlineH = ring->h;
    t.outlineWidth = outline;
    t.outlineInk = inkOf(ring);
  }
  // The glyphs and their outline both in the atlas, or both in textures of their own.
  if (atlas_) {
    // Added as transient, so that destroy can release the space for other texts to reuse.
    const AtlasPlace glyphs = atlas_->add(plain, kAtlasPages, true);
    const AtlasPlace grownGlyphs =
        glyphs && ring ? atlas_->add(ring, kAtlasPages, true) : AtlasPlace{};
    if (glyphs && (!ring || grownGlyphs)) {
      t.inAtlas = true;
      t.texture = glyphs.texture;
      t.at = glyphs.rect;
      t.outline = grownGlyphs.texture;
      t.outlineAt = grownGlyphs.rect;
    } else if (glyphs) {
      atlas_->release(glyphs);
    }
  }
  if (!t.inAtlas) {
    t.texture = own(plain);
    if (ring) t.outline = own(ring);
    // Ownership passes to the entry and leaves null behind, so the frees below do nothing for
    // these surfaces. With an atlas the surfaces are freed even when the text ended up in its own
    // textures.
    if (!atlas_) {  // kept, as the texture holds them, for blending in software
      t.pixels = std::exchange(plain, nullptr);
      t.outlinePixels = std::exchange(ring, nullptr);
    }
  }
  SDL_FreeSurface(plain);
  SDL_FreeSurface(ring);
  return t;
}

}  // namespace eng
