#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/DataError.h"

namespace eng {

namespace {
// Opening the font at this size measures its line height against its point size.
constexpr int kProbePoints = 100;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path font)
    : renderer_(renderer), fontPath_(std::move(font)) {
  if (TTF_Init() != 0)
    throw DataError(fontPath_.string(), "", "a text renderer: " + std::string(TTF_GetError()));
  TTF_Font* probe = TTF_OpenFont(fontPath_.string().c_str(), kProbePoints);
  if (!probe) {
    std::string why = TTF_GetError();
    TTF_Quit();
    throw DataError(fontPath_.string(), "", "a readable TrueType font: " + why);
  }
  pointsPerPixel_ = static_cast<float>(kProbePoints) / std::max(1, TTF_FontHeight(probe));
  TTF_CloseFont(probe);
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

const TextTexture& TextCache::get(std::string_view text, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  auto it = entries_.find(KeyView{pixelSize, text});
  if (it == entries_.end())
    it = entries_.emplace(Key{pixelSize, std::string(text)}, Entry{render(text, pixelSize), 0})
             .first;
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

TTF_Font* TextCache::font(int pixelSize) {
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  const int points = std::max(1, static_cast<int>(std::lround(pixelSize * pointsPerPixel_)));
  TTF_Font* f = TTF_OpenFont(fontPath_.string().c_str(), points);
  fonts_.emplace(pixelSize, f);  // null stays: a size that failed is not tried every frame
  return f;
}

TextTexture TextCache::render(std::string_view text, int pixelSize) {
  if (text.empty()) return {};
  TTF_Font* f = font(pixelSize);
  if (!f) return {};
  ++renders_;
  const std::string s(text);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = s.find('\n') == std::string::npos
                             ? TTF_RenderUTF8_Blended(f, s.c_str(), white)
                             : TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, 0);
  if (!surface) return {};
  TextTexture t{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace eng
