#pragma once
// Lines of text rendered once into textures of one SDL renderer and kept while they are
// drawn. Textures are white: colour and alpha come from texture modulation when drawn, so a
// fading or recoloured text is never rendered again; entries left unused for a while go. An
// outlined text keeps a second texture, its glyphs grown by the outline, drawn beneath it.
// Given an atlas, texts are copied into it rather than kept as textures of their own, so they
// are drawn together with the pictures beside them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

/// A rendered text: null texture for an empty text (or one the font could not render).
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  /// The glyphs grown by `outlineWidth` pixels all round, null without an outline; it is
  /// outlineW × outlineH and lies centred on the text.
  SDL_Texture* outline = nullptr;
  int outlineW = 0, outlineH = 0;
  int outlineWidth = 0;
  /// In an atlas: where the glyphs and the outline lie in their textures; else each texture
  /// is its own (drawn whole) and these are empty.
  bool inAtlas = false;
  SDL_Rect at{}, outlineAt{};
  /// The part of the glyphs' picture and of the outline's with any ink (alpha above 0),
  /// relative to each picture's top-left corner; empty when a picture is all clear.
  SDL_Rect ink{}, outlineInk{};
  /// The glyphs' and the outline's pixels (ARGB8888), kept beside their textures when the
  /// texts are drawn in software (no atlas), for blending straight onto the screen; else null.
  SDL_Surface* pixels = nullptr;
  SDL_Surface* outlinePixels = nullptr;
  /// What to draw from `texture` and from `outline` (null: the whole texture).
  const SDL_Rect* src() const { return inAtlas ? &at : nullptr; }
  const SDL_Rect* outlineSrc() const { return inAtlas ? &outlineAt : nullptr; }
};

class TextureAtlas;

class TextCache {
 public:
  /// Frames an entry may stay unused before endFrame drops it: a changing counter would
  /// otherwise keep every value it ever showed.
  static constexpr long long kKeepFrames = 300;
  /// Line heights are clamped to 1..kMaxPixelSize pixels.
  static constexpr int kMaxPixelSize = 512;
  /// Outlines are clamped to 0..kMaxOutline pixels.
  static constexpr int kMaxOutline = 64;

  /// `font` is a TrueType file; unreadable: DataError naming it. `renderer` (and `atlas`, if
  /// given) must outlive the cache. Texts go into the atlas's first kAtlasPages pages when there
  /// is room, else into textures of their own.
  static constexpr int kAtlasPages = 2;
  TextCache(SDL_Renderer* renderer, std::filesystem::path font, TextureAtlas* atlas = nullptr);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// How the lines of a text of several lines line up with each other.
  enum LineAlign { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

  /// `text` (UTF-8; '\n' breaks lines, lined up by `lines`) in white with a line height of
  /// `pixelSize` pixels and an outline `outline` pixels wide (none for 0), rendered on the
  /// first request and then served from the cache.
  const TextTexture& get(std::string_view text, int pixelSize, int outline = 0,
                         LineAlign lines = kAlignLeft);
  /// Ends a frame: drops the entries not asked for during the last kKeepFrames frames.
  void endFrame();

  /// Texts rendered since the cache was made (every miss renders once).
  long long renders() const { return renders_; }
  /// Texts held now.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Key {
    int size;
    int outline;
    int lines;
    std::string text;
  };
  struct KeyView {
    int size;
    int outline;
    int lines;
    std::string_view text;
  };
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.size != b.size) return a.size < b.size;
      if (a.outline != b.outline) return a.outline < b.outline;
      if (a.lines != b.lines) return a.lines < b.lines;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };
  struct Entry {
    TextTexture texture;
    long long lastUsed = 0;
  };

  TTF_Font* font(int pixelSize, int outline);
  static SDL_Surface* surface(TTF_Font* f, const std::string& text, LineAlign lines);
  void destroy(TextTexture& t);
  /// A texture of `s`'s own, alpha-blended.
  SDL_Texture* own(SDL_Surface* s) const;
  TextTexture render(std::string_view text, int pixelSize, int outline, LineAlign lines);

  SDL_Renderer* renderer_;
  TextureAtlas* atlas_;
  std::filesystem::path fontPath_;
  float pointsPerPixel_ = 1.0f;                     // font size that gives a line of one pixel
  std::map<std::pair<int, int>, TTF_Font*> fonts_;  // by line height and outline
  std::map<Key, Entry, KeyLess> entries_;
  long long frame_ = 0;
  long long renders_ = 0;
};

}  // namespace eng
