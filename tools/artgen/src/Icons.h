#pragma once
// The game's symbols (sword, heart, potion, element signs, arrows, ...) drawn at any size from
// one recipe each: pickups, HUD, shop and control buttons all show the same pictures.
#include "Canvas.h"

namespace art {

enum class Icon {
  Sword,
  Heart,
  HeartPlus,
  HeartUp,
  Potion,
  PotionPlus,
  PotionUp,
  CoreCrystal,
  CoreRepair,
  Boot,
  Star,
  Flame,
  Snowflake,
  Swirl,
  Fire1,
  Fire2,
  Ice1,
  Ice2,
  Wind1,
  Wind2,
  Firewall,
  Blizzard,
  Tornado,
  GemFire,
  GemIce,
  GemWind,
  Coin,
  GoldBar,
  Pip,
  ArrowLeft,
  ArrowRight,
  Jump,
  Attack,
  Beam,
  Door,
  Home,
  Pause,
  Exit,
};

/// Draws on a canvas in a 24 x 24 design grid scaled by k and moved by o: recipes are written
/// once in grid units and come out crisp at every size (outlines stay one pixel wide).
struct Pen {
  Canvas& c;
  float k = 1;
  Vec o{0, 0};

  Vec at(Vec p) const { return {o.x + p.x * k, o.y + p.y * k}; }
  void disc(float x, float y, float r, Pal p) const { c.disc(o.x + x * k, o.y + y * k, r * k, p); }
  void ellipse(float x, float y, float rx, float ry, Pal p) const {
    c.ellipse(o.x + x * k, o.y + y * k, rx * k, ry * k, p);
  }
  void stroke(Vec a, Vec b, float w, Pal p) const { c.stroke(at(a), at(b), w * k, p); }
  void taper(Vec a, Vec b, float wa, float wb, Pal p) const {
    c.taper(at(a), at(b), wa * k, wb * k, p);
  }
  void arc(float x, float y, float r0, float r1, float a0, float a1, Pal p) const {
    c.arc(o.x + x * k, o.y + y * k, r0 * k, r1 * k, a0, a1, p);
  }
  void polygon(std::initializer_list<Vec> pts, Pal p) const;
  void rect(float x, float y, float w, float h, Pal p) const;
  /// Shadow depth in pixels for this size.
  int depth() const { return k >= 2.5f ? 3 : (k >= 1.5f ? 2 : 1); }
};

/// `icon` drawn `size` pixels square onto `c` with its top-left corner at (x, y).
void drawIcon(Canvas& c, Icon icon, int x, int y, int size);
/// `icon` alone on a size x size canvas.
Canvas iconCanvas(Icon icon, int size);
/// A coin turned by `turn` (0..1 of a spin) on a size x size canvas.
Canvas spinningCoin(int size, float turn);

}  // namespace art
