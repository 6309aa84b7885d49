// The play field: the core the hero defends (a gold crystal over a rune pedestal), the castle
// door, ground and platform tiles, and three background layers that tile sideways.
#include <cmath>
#include <vector>

#include "../FigureKit.h"
#include "Families.h"

namespace art {
namespace {

// Paints the play field's pictures from shapes and noise and registers them as named animations in
// sprite sheets. worldSheets collects the sheets from the builders, whose callbacks turn a frame
// index into a pose, such as a lift, a door opening or a slab end. Each callback starts from a new
// Canvas and paints it back to front, so later layers cover earlier ones. The size given to anim
// has to equal that of the canvas its callback returns. Noise takes fixed seeds and no state
// passes between frames, so a picture depends only on its arguments.
const Pivot kCentre{0.5f, 0.5f};

// --- core ------------------------------------------------------------------------------

constexpr int kCoreW = 64, kCoreH = 80;

void pedestal(Canvas& c, int tick) {
  c.layer([&](Canvas& l) {
    l.polygon({{14, 66}, {50, 66}, {54, 79}, {10, 79}}, Pal::Grey);
    l.rect(10, 62, 44, 5, Pal::Grey);
    l.shade(ramp::Stone, 2);
    for (int x = 12; x < 52; x += 9) l.line(x, 68, x + 1, 78, Pal::GreyDark);
  });
  c.layer(
      [&](Canvas& l) {  // runes that light up in turn
        // One rune is lit per tick: tick 0 lights the one at x 16, tick 3 the one at x 43, and
        // tick 4 would start over. Each rune is a plus sign three pixels across, made of two
        // crossing bars.
        for (int k = 0; k < 4; ++k) {
          const int x = 16 + k * 9;
          const Pal p = (k == tick % 4) ? Pal::Yellow : Pal::PurpleLight;
          l.rect(x, 71, 3, 1, p);
          l.rect(x + 1, 70, 1, 3, p);
        }
      },
      Pal::None);
}

// Rows count downwards, so lift is subtracted to raise the crystal. At the greatest lift, 2, it
// spans rows 4 to 54, and even at lift 0 its tip at row 56 stays clear of the pedestal, which
// begins at row 62.
void crystal(Canvas& c, float lift, bool flash) {
  const float top = 6 - lift, bottom = 56 - lift, mid = 24 - lift;
  c.layer([&](Canvas& l) {
    l.polygon({{32, top}, {45, mid}, {32, bottom}, {19, mid}}, Pal::Gold);
    l.polygon({{32, top}, {32, bottom}, {19, mid}}, Pal::Yellow);
    l.polygon({{32, mid + 6}, {45, mid}, {32, bottom}}, Pal::BrownLight);
    l.polygon({{26, mid - 2}, {32, top + 6}, {32, mid + 8}}, Pal::White);
    l.line(32, int(top), 32, int(bottom), Pal::Gold);
    // The flash recolours the finished facets, so it must stay the last step; anything painted
    // after it would keep its normal colour.
    if (flash) l.map([](Pal p) { return lighter(lighter(p)); });
  });
}

void halo(Canvas& c, float lift, int tick) {
  c.layer(
      [&](Canvas& l) {
        const float r = 22.0f + tick % 2;
        // Row 31 is halfway between the crystal's top at 6 and bottom at 56, and the same lift is
        // subtracted, so ring and crystal bob together. The radius alternates between 22 and 23.
        l.ring(32, 31 - lift, r, r + 1.5f, Pal::Yellow);
        l.thin(3, tick);
        for (int k = 0; k < 4; ++k) {
          // Four sparkles a quarter turn apart advance 22.5 degrees a tick. After four ticks each
          // has turned 90 degrees and stands where its neighbour began, so the four-frame idle
          // loop closes without a jump.
          const Vec p = polar({32, 31 - lift}, 25, k * 90.0f + tick * 22.5f);
          l.sparkle(int(p.x), int(p.y), 1, Pal::White);
        }
      },
      Pal::None);
}

Canvas core(int tick, bool flash) {
  Canvas c(kCoreW, kCoreH);
  // The table goes up and back down, so the step from the last frame to the first is one pixel
  // like the others.
  static constexpr float bob[] = {0, 1, 2, 1};
  const float lift = bob[tick % 4];
  halo(c, lift, tick);
  pedestal(c, tick);
  crystal(c, lift, flash);
  return c;
}

// The six frames overlap in stages: fire in frames 0 to 2, shards from 2, smoke from 3 and fading
// from 4. Frame 2 therefore shows both fire and shards, which joins the two stages.
Canvas explosion(int i) {
  constexpr int s = 96;
  Canvas c(s, s);
  const Vec o{s / 2.0f, s / 2.0f};
  if (i <= 2) {
    // The fireball's radius is 10, 19 and 28 pixels over its three frames. Rays alternate between
    // 1.3 and 1.8 times that radius and turn 11 degrees a frame.
    const float r = 10.0f + i * 9;
    c.layer(
        [&](Canvas& l) {
          for (int k = 0; k < 10; ++k)
            l.taper(o, polar(o, r * (k % 2 ? 1.3f : 1.8f), k * 36.0f + i * 11), r * 0.6f, 1,
                    i == 0 ? Pal::Yellow : Pal::Orange);
          l.disc(o.x, o.y, r, i == 0 ? Pal::Yellow : Pal::Orange);
          l.disc(o.x, o.y, r * 0.7f, i == 2 ? Pal::Orange : Pal::Yellow);
          l.disc(o.x, o.y, r * (i == 0 ? 0.6f : 0.35f), Pal::White);
        },
        i == 0 ? Pal::Gold : Pal::Red);
  }
  if (i >= 2) {
    c.layer([&](Canvas& l) {  // crystal shards flying out
      for (int k = 0; k < 8; ++k) {
        const float a = k * 45.0f + 20;
        // Shards start 34 pixels from the centre in frame 2 and move 7 further each frame. In
        // frame 5 they are at 55, past the 48 pixels from the centre to the side.
        const Vec p = polar(o, 20.0f + i * 7, a);
        l.polygon({polar(p, 3, a), polar(p, 2, a + 120), polar(p, 2, a + 240)},
                  k % 2 ? Pal::Gold : Pal::Yellow);
      }
    });
  }
  if (i >= 3) {
    c.layer([&](Canvas& l) {  // a rising cloud of smoke
      const float spread = 10.0f + (i - 3) * 5;
      for (int k = 0; k < 9; ++k) {
        // The noise depends on the puff and not on the frame, so each puff keeps its direction
        // while spread grows from 10 to 20. Subtracting 0.6 instead of 0.5 for dy shifts the cloud
        // upwards.
        const float dx = (noise01(k, 1, 51) - 0.5f) * 2 * spread,
                    dy = (noise01(k, 2, 51) - 0.6f) * spread;
        l.disc(o.x + dx, o.y + dy - (i - 3) * 4, 7.0f + noise01(k, 3, 51) * 4 + (i - 3), Pal::Grey);
      }
      l.shade(ramp::Grey, 2);
    });
  }
  // Runs after the layers are merged, so shards and smoke fade together.
  if (i >= 4) c.fade(i == 4 ? 0.7f : 0.35f);
  return c;
}

Sheet coreSheet() {
  Sheet s("core");
  s.anim("idle", 4, kCoreW, kCoreH, kCentre, [](int i) { return core(i, false); });
  // Both frames use the pose of tick 0; only the first is flashed, so the second equals the first
  // idle frame.
  s.anim("hit", 2, kCoreW, kCoreH, kCentre, [](int i) { return core(0, i == 0); });
  s.anim("explode", 6, 96, 96, kCentre, explosion);
  return s;
}

// --- door ------------------------------------------------------------------------------

constexpr int kDoorW = 48, kDoorH = 64;

void arch(Canvas& c) {
  c.layer([&](Canvas& l) {
    l.rect(2, 18, 44, 46, Pal::Grey);
    l.disc(24, 20, 22, Pal::Grey);
    l.shade(ramp::Stone, 2);
    // Stone blocks around the opening.
    for (int y = 4; y < 64; y += 6)
      for (int x = 0; x < 48; ++x)
        if (l.at(x, y).c == Pal::Grey) l.put(x, y, Pal::GreyDark);
    // Courses are six rows high and every other one is shifted by seven columns: rows 0 to 5 have
    // joints at x 3, 17, 31 and 45, rows 6 to 11 at 10, 24 and 38. Only pixels still plain Grey
    // after shading are recoloured, which leaves the lit and shaded rims intact.
    for (int y = 0; y < 64; ++y)
      for (int x = ((y / 6) % 2) * 7 + 3; x < 48; x += 14)
        if (l.at(x, y).c == Pal::Grey) l.put(x, y, Pal::GreyDark);
  });
}

/// The opening: dark inside, wooden leaves swung `open` (0 shut .. 1 wide open).
void doorway(Canvas& c, float open) {
  c.layer([&](Canvas& l) {
    l.rect(9, 22, 30, 42, Pal::Deep);
    l.disc(24, 23, 15, Pal::Deep);
    for (int y = 50; y < 64; y += 4)
      l.rect(12 + (y - 50) / 2, y, 24 - (y - 50), 1, Pal::GreyDark);  // steps
  });
  // The opening is 30 columns wide, so each leaf covers 15 when shut. At 0.4 open it covers about
  // 9, and at 1 nothing is left to draw and the function returns early.
  const float leaf = 15 * (1 - open);
  if (leaf < 0.5f) return;
  c.layer([&](Canvas& l) {
    // Each leaf turns on its hinge at the side of the opening; seen edge-on it narrows.
    l.rect(9, 22, int(std::ceil(leaf)), 42, Pal::Brown);
    l.rect(39 - int(std::ceil(leaf)), 22, int(std::ceil(leaf)), 42, Pal::Brown);
    // A scratch canvas serves as a mask for the arched top. A disc drawn straight onto the layer
    // would also fill the gap between the half-open leaves, so its pixels are copied only where a
    // leaf reaches.
    Canvas top(l.width(), l.height());
    top.disc(24, 23, 15, Pal::Brown);
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 48; ++x)
        if (top.filled(x, y) && (x < 9 + leaf || x >= 39 - leaf)) l.put(x, y, Pal::Brown);
    // Shading has to come before the bands and planks, because both recolour only pixels that are
    // still plain Brown.
    l.shade(ramp::Brown);
    for (int y = 30; y < 64; y += 14)
      for (int x = 9; x < 39; ++x)
        if (l.at(x, y).c == Pal::Brown) l.put(x, y, Pal::GreyDark);  // iron bands
    for (int x = 9; x < 39; x += 5)
      for (int y = 10; y < 64; ++y)
        if (l.at(x, y).c == Pal::Brown && (x < 9 + leaf - 1 || x > 39 - leaf))
          l.put(x, y, Pal::BrownDark);
    // The middle seam and the two knobs belong to the shut door. The first opening frame passes
    // exactly 0.2f, which is not below the limit, so it goes without them.
    if (open < 0.2f) {
      l.rect(23, 10, 2, 54, Pal::BrownDark);
      l.disc(20, 44, 1.5f, Pal::Gold);
      l.disc(28, 44, 1.5f, Pal::Gold);
    }
  });
}

Canvas door(float open) {
  Canvas c(kDoorW, kDoorH);
  // The masonry joints run across the whole arch, so the doorway has to be painted afterwards to
  // cover those inside the opening.
  arch(c);
  doorway(c, open);
  return c;
}

Sheet doorSheet() {
  Sheet s("door");
  const Pivot base{0.5f, 0.0f};
  s.anim("closed", 1, kDoorW, kDoorH, base, [](int) { return door(0); });
  // The four frames stop at 0.2 and 0.8 because the fully shut and fully open poses are the
  // separate one-frame animations.
  s.anim("opening", 4, kDoorW, kDoorH, base, [](int i) { return door(0.2f + 0.2f * i); });
  s.anim("open", 1, kDoorW, kDoorH, base, [](int) { return door(1); });
  s.anim("closing", 4, kDoorW, kDoorH, base, [](int i) { return door(0.8f - 0.2f * i); });
  return s;
}

// --- tiles -----------------------------------------------------------------------------

/// Earth with pebbles; `seed` varies it. Tiles sideways because the noise repeats every 32.
void earth(Canvas& l, int y0, int seed) {
  for (int y = y0; y < l.height(); ++y)
    for (int x = 0; x < l.width(); ++x) {
      const float n = noise01(x & 31, y, seed);
      l.put(x, y, n > 0.93f ? Pal::BrownLight : (n < 0.12f ? Pal::BrownDark : Pal::Brown));
    }
  // A pebble's centre column lies between 3 and 28, so its radius of 2 never crosses a side edge
  // and no half pebble shows at a seam. With y0 6 and height 32 the row is 10 to 27. The max keeps
  // the divisor at 1 or more for a short tile.
  for (int k = 0; k < 3; ++k) {
    const int x = int(noise(k, 1, seed) % 26) + 3,
              y = y0 + 4 + int(noise(k, 2, seed) % unsigned(std::max(1, l.height() - y0 - 8)));
    l.ellipse(x + 0.5f, y + 0.5f, 2, 1.5f, Pal::Grey);
    l.put(x - 1, y - 1, Pal::GreyLight);
  }
}

// Blades differ in height at the tip only. With depth 7, a blade of 2 fills rows 0 to 8 and a
// blade of 0 fills rows 2 to 8, so the grass always ends on the same row. The two top rows must be
// free for the tips.
void grassTop(Canvas& l, int depth) {
  for (int x = 0; x < l.width(); ++x) {
    const int blade = int(noise(x & 31, 0, 5) % 3);
    for (int y = 0; y < depth + blade; ++y)
      l.put(x, y + 2 - blade,
            y == 0 ? Pal::GreenLight : (y < depth - 1 ? Pal::Green : Pal::GreenDark));
    for (int y = 0; y < 2 - blade; ++y) l.put(x, y, Pal::None);
  }
}

Canvas groundTop(int edge) {  // edge: 0 none, -1 left end, +1 right end
  Canvas c(32, 32);
  earth(c, 6, 1);
  // Grass goes on after the earth and reaches down to row 8, while the earth starts at row 6, so
  // no gap can open between them.
  grassTop(c, 7);
  if (edge != 0) {  // the end of a ground strip: a darker rim and an outline
    for (int y = 0; y < 32; ++y)
      for (int k = 0; k < 3; ++k)
        c.put(edge < 0 ? k : 31 - k, y,
              k == 0 ? Pal::Outline : (y < 8 ? Pal::GreenDark : Pal::BrownDark));
  }
  return c;
}

Canvas groundFill() {
  Canvas c(32, 32);
  earth(c, 0, 2);
  return c;
}

Canvas stoneWall() {
  Canvas c(32, 32);
  c.rect(0, 0, 32, 32, Pal::Grey);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Bricks are 16 by 8, and odd courses shift by half a brick. The tile holds two bricks
      // across and four courses down, so the pattern continues over all four edges. The joint test
      // comes first, so a corner such as x 0, y 7 is dark and not light.
      const int row = y / 8, bx = (x + (row % 2) * 8) % 16;
      if (y % 8 == 7 || bx == 15)
        c.put(x, y, Pal::GreyDark);
      else if (y % 8 == 0 || bx == 0)
        c.put(x, y, Pal::GreyLight);
      else if (noise01(x, y, 9) > 0.9f)
        c.put(x, y, Pal::GreyDark);
    }
  return c;
}

/// A floating slab of stone with a grass top; piece -1 left end, 0 middle, +1 right end.
Canvas platform(int piece) {
  Canvas c(32, 16);
  c.layer([&](Canvas& l) {
    // A side that joins another piece is drawn two pixels beyond the canvas, so the slab's own
    // edge falls outside the picture. A free end stops three pixels short and slants inwards by
    // three towards the bottom.
    const float x0 = piece < 0 ? 3.0f : -2.0f, x1 = piece > 0 ? 29.0f : 34.0f;
    l.polygon(
        {{x0, 3}, {x1, 3}, {x1 - (piece > 0 ? 3.0f : 0), 13}, {x0 + (piece < 0 ? 3.0f : 0), 13}},
        Pal::Grey);
    l.shade(ramp::Stone, 2);
    for (int x = 0; x < 32; ++x) {
      // Columns beyond a free end hold no stone and must get no grass either.
      if (!l.filled(x, 4)) continue;
      const int blade = int(noise(x, 0, 6) % 2);
      l.put(x, 3 - blade, Pal::GreenLight);
      l.put(x, 4, Pal::Green);
      l.put(x, 5, Pal::GreenDark);
      if (l.filled(x, 9) && x % 8 == 3) l.put(x, 9, Pal::GreyDark);
    }
  });
  if (piece == 0) {  // the middle piece must meet its neighbours without an outline seam
    for (int y = 0; y < 16; ++y) {
      if (c.at(2, y).c != Pal::Outline) continue;
      // Where column 2 holds outline, the same pixel is repeated in columns 0 and 31, so the top
      // and bottom lines run right to both sides.
      c.put(0, y, c.at(2, y));
      c.put(31, y, c.at(2, y));
    }
  }
  return c;
}

Sheet tilesSheet() {
  Sheet s("tiles");
  s.anim("ground_top", 1, 32, 32, kCentre, [](int) { return groundTop(0); });
  s.anim("ground_top_left", 1, 32, 32, kCentre, [](int) { return groundTop(-1); });
  s.anim("ground_top_right", 1, 32, 32, kCentre, [](int) { return groundTop(1); });
  s.anim("ground_fill", 1, 32, 32, kCentre, [](int) { return groundFill(); });
  s.anim("stone_wall", 1, 32, 32, kCentre, [](int) { return stoneWall(); });
  s.anim("platform_left", 1, 32, 16, kCentre, [](int) { return platform(-1); });
  s.anim("platform_mid", 1, 32, 16, kCentre, [](int) { return platform(0); });
  s.anim("platform_right", 1, 32, 16, kCentre, [](int) { return platform(1); });
  return s;
}

// --- backgrounds -----------------------------------------------------------------------

constexpr int kBgW = 512, kBgH = 256;
constexpr float kTau = 6.2831853f;

/// A ridge height at column x that repeats every kBgW columns.
float ridge(int x, const float (&amp)[4], int seed) {
  float h = 0;
  // The waves make 1, 3, 7 and 13 full turns over kBgW. They must stay whole numbers, or the ridge
  // would not meet itself at the seam. The seed only shifts the phases.
  for (int k = 0; k < 4; ++k)
    h += amp[k] * std::sin(kTau * (k + 1 + k * k) * x / kBgW + seed * 1.3f + k);
  return h;
}

void cloud(Canvas& c, int x, int y, int size) {
  // Copies one picture width to either side let a cloud that crosses an edge continue at the
  // opposite one. A cloud at x 505 of size 14 would reach column 527, and its left copy would fill
  // columns 0 to 15.
  for (int dx : {-kBgW, 0, kBgW}) {
    c.layer(
        [&](Canvas& l) {
          l.ellipse(x + dx, y, size * 1.6f, size * 0.55f, Pal::IceLight);
          l.disc(x + dx - size * 0.5f, y - size * 0.3f, size * 0.6f, Pal::White);
          l.disc(x + dx + size * 0.4f, y - size * 0.45f, size * 0.75f, Pal::White);
          l.shade(Ramp{Pal::IceLight, Pal::White, Pal::White});
        },
        Pal::None);
  }
}

Canvas sky() {
  Canvas c(kBgW, kBgH);
  // Banded gradient from deep blue at the top to pale at the horizon, dithered between bands.
  struct Band {
    Pal a, b;
  };
  static constexpr Band bands[] = {{Pal::RobeLight, Pal::Sky}, {Pal::Sky, Pal::IceLight}};
  for (int y = 0; y < kBgH; ++y) {
    // t runs from 0 to just under 2: its whole part picks the band and the rest is the mix. Row
    // 192 gives 1.5, halfway from Sky to IceLight. The first band ends on the colour the second
    // starts with, so no step shows.
    const float t = float(y) / kBgH * 2;
    const Band& band = bands[std::min(int(t), 1)];
    c.dither(0, y, kBgW, 1, band.a, band.b, t - std::min(int(t), 1));
  }
  cloud(c, 60, 60, 14);
  cloud(c, 230, 40, 10);
  cloud(c, 380, 80, 16);
  cloud(c, 480, 30, 8);
  return c;
}

// Column of the summit, its height in pixels above the bottom of the picture, and the drop in
// pixels per column on both faces.
struct Peak {
  float x, height, slope;
};

/// Height of a range of triangular peaks at column x, repeating every kBgW columns; `side`
/// tells whether x lies on the lit (left, -1) or shaded (right, +1) face of its peak.
float range(int x, const std::vector<Peak>& peaks, int* side) {
  // The ridge is the highest of all peaks at this column, with each peak also tried one width to
  // the left and right. With no peaks the result stays hugely negative and side is not written, so
  // the caller sets side beforehand.
  float best = -1e9f;
  for (const Peak& p : peaks)
    for (int dx : {-kBgW, 0, kBgW}) {
      const float d = float(x) - (p.x + dx), h = p.height - std::fabs(d) * p.slope;
      if (h > best) best = h, *side = d < 0 ? -1 : 1;
    }
  // Roughens the ridge by up to one pixel. The mask works as a modulo only while kBgW is a power
  // of two.
  return best + (noise01(x & (kBgW - 1), 0, 61) - 0.5f) * 2;
}

std::vector<Peak> peaks(int count, float base, float tall, int seed) {
  std::vector<Peak> out;
  // Each peak gets its own slot and moves at most 0.6 of it to the right, so peaks cannot swap
  // order. For count 5, base 120 and tall 60, slots are 102.4 wide and heights lie between 150 and
  // 180.
  for (int k = 0; k < count; ++k)
    out.push_back({(k + noise01(k, 0, seed) * 0.6f) * kBgW / count,
                   base + tall * (0.5f + noise01(k, 1, seed) * 0.5f),
                   0.45f + noise01(k, 2, seed) * 0.3f});
  return out;
}

void paintRange(Canvas& c, const std::vector<Peak>& ps, Pal lit, Pal shade, int snowDepth) {
  for (int x = 0; x < kBgW; ++x) {
    int side = 0;
    // Turns a height above the bottom into a row from the top: a height of 180 gives row 76. Snow
    // needs a ridge above row 120, and its lower edge varies by up to three rows per column.
    const int top = kBgH - int(range(x, ps, &side));
    for (int y = std::max(top, 0); y < kBgH; ++y) {
      const bool snow =
          snowDepth > 0 && top < 120 && y < top + snowDepth + int(noise(x, 1, 62) % 4);
      // Lit faces only near the ridge: lower down the range sinks into one shade.
      const bool litFace = side < 0 && y < top + 40;
      c.put(x, y, snow ? (side < 0 ? Pal::White : Pal::GreyLight) : (litFace ? lit : shade));
    }
    if (lit == shade && top >= 0) c.put(x, top, lighter(shade));  // a single-shade range: rim light
  }
}

Canvas mountains() {
  Canvas c(kBgW, kBgH);
  // Each range is filled down to the bottom of the picture, so the farther one must be painted
  // first.
  paintRange(c, peaks(5, 120, 60, 1), Pal::PurpleLight, Pal::Purple, 14);
  paintRange(c, peaks(8, 70, 30, 2), Pal::PurpleDark, Pal::PurpleDark, 0);
  return c;
}

Canvas hills() {
  Canvas c(kBgW, kBgH);
  static constexpr float roll[] = {14, 8, 4, 2};
  // Trees standing on the hill line, then the hill in front of their trunks.
  for (int k = 0; k < 16; ++k) {
    const int x = k * 32 + int(noise(k, 0, 12) % 20);
    // Must use the same ridge arguments as the hill loop below, or the trees would float or sink.
    const int base = int(180 + ridge(x, roll, 7));
    const float r = 9.0f + float(noise(k, 1, 12) % 7);
    for (int dx : {-kBgW, 0, kBgW})
      c.layer(
          [&](Canvas& l) {
            // The trunk runs to two rows below the hill line, and the hill painted later hides its
            // foot.
            l.rect(x + dx - 1, base - int(r) - 6, 3, int(r) + 8, Pal::BrownDark);
            l.disc(x + dx + 0.5f, base - r - 8, r, Pal::Green);
            l.shade(ramp::Green, 3);
          },
          Pal::Outline);
  }
  for (int x = 0; x < kBgW; ++x) {
    const int top = int(180 + ridge(x, roll, 7));
    for (int y = top; y < kBgH; ++y) {
      if (y < top + 2)
        c.put(x, y, Pal::GreenLight);
      else
        c.dither(x, y, 1, 1, Pal::Green, Pal::GreenDark, float(y - top - 6) / 40.0f);
    }
    c.put(x, top - 1, Pal::Outline);
  }
  return c;
}

std::vector<Sheet> backgroundSheets() {
  const Pivot base{0.5f, 0.0f};
  std::vector<Sheet> out;
  Sheet skySheet("bg_sky");
  skySheet.anim("layer", 1, kBgW, kBgH, base, [](int) { return sky(); });
  out.push_back(std::move(skySheet));
  Sheet far("bg_mountains");
  far.anim("layer", 1, kBgW, kBgH, base, [](int) { return mountains(); });
  out.push_back(std::move(far));
  Sheet nearer("bg_hills");
  nearer.anim("layer", 1, kBgW, kBgH, base, [](int) { return hills(); });
  out.push_back(std::move(nearer));
  return out;
}

}  // namespace

// The one function here outside the unnamed namespace, and so the way in from other sources. The
// sheets are moved out of the temporary vector, which lives until the loop ends.
std::vector<Sheet> worldSheets() {
  std::vector<Sheet> out;
  out.push_back(coreSheet());
  out.push_back(doorSheet());
  out.push_back(tilesSheet());
  for (Sheet& s : backgroundSheets()) out.push_back(std::move(s));
  return out;
}

}  // namespace art
