#pragma once
// Pictures packed side by side into a few large textures of one SDL renderer, so that what is
// drawn from them one after another goes to the driver as one draw. Each picture is framed by
// a copy of its own edge pixels, so sampling a hair outside it reads what its own texture's
// edge would have given, never a neighbour. Pictures that stay are packed bottom-left along the
// page's skyline; pictures that come and go (texts) share shelves of one height class taken
// from it, and one given back frees its place on its shelf for another.
#include <SDL.h>

#include <vector>

namespace eng {

/// Where a picture lies in the atlas: its texture and its pixels' rectangle there (without the
/// frame of edge pixels); a null texture when it was not placed.
struct AtlasPlace {
  SDL_Texture* texture = nullptr;
  SDL_Rect rect{};
  explicit operator bool() const { return texture != nullptr; }
};

class TextureAtlas {
 public:
  /// The frame of repeated edge pixels round every picture.
  static constexpr int kPad = 1;
  /// The side of a page when the renderer allows it: 16 MiB of texture.
  static constexpr int kPageSide = 2048;

  /// Pages of kPageSide (or the renderer's largest texture, if smaller) a side; `renderer`
  /// must outlive the atlas.
  explicit TextureAtlas(SDL_Renderer* renderer);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  /// Shelves for pictures that come and go are this wide; their heights are multiples of
  /// kShelfStep.
  static constexpr int kShelfWidth = 1024, kShelfStep = 8;

  /// Copies `picture` (ARGB8888) into the atlas, on the first page with room among the first
  /// `maxPages` (a new page if none has); an empty place when it is too large, no page has
  /// room or the renderer fails. `transient`: on a shelf, to be given back by release().
  AtlasPlace add(SDL_Surface* picture, int maxPages = 1 << 20, bool transient = false);
  /// Gives a transient place back for other pictures.
  void release(const AtlasPlace& place);
  /// A white texel on the first page (made with it): plain rectangles drawn as a tinted copy
  /// of it join the pictures' draws.
  const AtlasPlace& white();

  /// Pages made so far, and the page side.
  int pages() const { return static_cast<int>(pages_.size()); }
  int pageSide() const { return side_; }

 private:
  struct Span {
    int x, w;
  };
  struct Shelf {
    int x, y, w, h;
    /// Free runs of the shelf, by x.
    std::vector<Span> free;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    /// The lowest free row of each column run, left to right, covering the page's width.
    std::vector<SDL_Point> skyline;  // x where the run starts, y its free row
    std::vector<Shelf> shelves;
  };

  /// A place w×h on the page's skyline, marked taken.
  bool fromSkyline(Page& page, int w, int h, SDL_Point& at) const;
  bool fromShelf(Page& page, int w, int h, SDL_Point& at) const;
  bool newPage();

  SDL_Renderer* renderer_;
  int side_;
  std::vector<Page> pages_;
  AtlasPlace white_;
};

}  // namespace eng
