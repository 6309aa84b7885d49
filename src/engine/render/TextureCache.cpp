/*
 * Resolves a "sheet/frame" name into a drawable record, decoding a sheet's picture when a frame of
 * it is first wanted. A name goes through frame() to picture() and load(), which puts the pixels
 * in the atlas or in a texture of their own. The records hold plain pointers, so the cache alone
 * frees what it owns, and only when it is destroyed.
 */
#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/render/TextureAtlas.h"

namespace eng {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The first cache gets 1, the next 2; the counter is atomic so that caches made on different
// threads still differ.
std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Assets& assets, bool keepPixels,
                           TextureAtlas* atlas)
    : renderer_(renderer),
      assets_(assets),
      keepPixels_(keepPixels),
      atlas_(atlas),
      serial_(nextSerial()) {}

// Atlas pages are left to the atlas, but kept pixels belong to the cache whichever texture was
// used.
TextureCache::~TextureCache() {
  for (auto& [sheet, p] : textures_) {
    if (p.own) SDL_DestroyTexture(p.texture);
    if (p.pixels) SDL_FreeSurface(p.pixels);
  }
}

// For "hero/run" the sheet name is "hero". Whatever throws does so before the insertion, so a
// failed name leaves no entry. References stay valid as the map grows, since its nodes do not
// move.
const DrawFrame& TextureCache::frame(std::string_view ref) {
  if (auto it = frames_.find(ref); it != frames_.end()) return it->second;
  const SpriteFrame& f = assets_.sprite(ref);
  const SpriteSheet& sheet = assets_.spriteSheet(ref.substr(0, ref.find('/')));
  const Picture& p = picture(sheet);
  DrawFrame d{p.texture, p.at, p.pixels, &f, sheet.pixelsPerUnit};
  return frames_.emplace(std::string(ref), d).first->second;
}

const DrawFrame& TextureCache::remember(std::string_view ref, FrameMemo& memo) {
  const DrawFrame& f = frame(ref);  // first: an unknown name leaves the memo as it was
  if (ref.size() > FrameMemo::kLongest) return f;
  memo.cache = serial_;
  memo.frame = &f;
  memo.size = static_cast<std::uint8_t>(ref.size());
  std::memcpy(memo.ref, ref.data(), ref.size());
  return f;
}

const TextureCache::Picture& TextureCache::picture(const SpriteSheet& sheet) {
  if (auto it = textures_.find(&sheet); it != textures_.end()) return it->second;
  return textures_.emplace(&sheet, load(sheet)).first->second;
}

TextureCache::Picture TextureCache::load(const SpriteSheet& sheet) const {
  const std::string file = "sprites/" + sheet.name + ".json";
  // The bytes decoded are the ones whose header was checked, and only as a PNG: nothing is
  // decoded at a size the checks did not see.
  const Assets::Picture checked = assets_.picture(sheet);
  auto fail = [&](const std::string& why) {
    throw DataError(file, "/image", "a readable picture " + sheet.image + ": " + why);
  };
  SDL_RWops* in = SDL_RWFromConstMem(checked.bytes.data(), static_cast<int>(checked.bytes.size()));
  if (!in) fail(SDL_GetError());
  SurfacePtr loaded(IMG_LoadPNG_RW(in));
  // The surface has its own pixels by now; closing before the check also frees the stream when
  // decoding failed.
  SDL_RWclose(in);
  if (!loaded) fail(IMG_GetError());
  if (loaded->w != checked.width || loaded->h != checked.height)
    fail("decoded at " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) +
         " px, not the header's " + std::to_string(checked.width) + "x" +
         std::to_string(checked.height));
  // One pixel format for every picture keeps the software renderer on its fast blitters.
  SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) fail(SDL_GetError());
  Picture p;
  if (atlas_)
    if (const AtlasPlace placed = atlas_->add(argb.get())) {
      p.texture = placed.texture;
      // With the picture at 300, 40, a frame at 16, 0 in its sheet is drawn from 316, 40.
      p.at = {placed.rect.x, placed.rect.y};
      p.own = false;
      if (keepPixels_) p.pixels = argb.release();
      return p;
    }
  // Reached without an atlas, or when the atlas had no place for the picture.
  p.texture = SDL_CreateTextureFromSurface(renderer_, argb.get());
  if (!p.texture) fail(SDL_GetError());
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeNearest);
  if (keepPixels_) p.pixels = argb.release();
  return p;
}

}  // namespace eng
