#include "engine/render/TextureCache.h"

#include <SDL_image.h>

#include <memory>

#include "engine/assets/Assets.h"

namespace eng {

namespace {
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Assets& assets)
    : renderer_(renderer), assets_(assets) {}

TextureCache::~TextureCache() {
  for (auto& [sheet, texture] : textures_) SDL_DestroyTexture(texture);
}

const DrawFrame& TextureCache::frame(std::string_view ref) {
  if (auto it = frames_.find(ref); it != frames_.end()) return it->second;
  const SpriteFrame& f = assets_.sprite(ref);
  const SpriteSheet& sheet = assets_.spriteSheet(ref.substr(0, ref.find('/')));
  DrawFrame d{texture(sheet), &f, sheet.pixelsPerUnit};
  return frames_.emplace(std::string(ref), d).first->second;
}

SDL_Texture* TextureCache::texture(const SpriteSheet& sheet) {
  if (auto it = textures_.find(&sheet); it != textures_.end()) return it->second;
  SDL_Texture* t = load(sheet);
  textures_.emplace(&sheet, t);
  return t;
}

SDL_Texture* TextureCache::load(const SpriteSheet& sheet) const {
  const std::string file = "sprites/" + sheet.name + ".json";
  const std::filesystem::path path = assets_.resolve(sheet.image, file, "/image");
  auto fail = [&](const std::string& why) {
    throw DataError(file, "/image",
                    "a readable picture " + sheet.image + " (" + path.string() + "): " + why);
  };
  SurfacePtr loaded(IMG_Load(path.string().c_str()));
  if (!loaded) fail(IMG_GetError());
  // One pixel format for every picture keeps the software renderer on its fast blitters.
  SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) fail(SDL_GetError());
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, argb.get());
  if (!t) fail(SDL_GetError());
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

}  // namespace eng
