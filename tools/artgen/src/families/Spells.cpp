// Everything cast or thrown: the hero's six bolts (fire, ice, wind; the second forms bigger and
// brighter), the fire wall, ice shards, the tornado, the final beam and its hit flash, the boss's
// blade, fire and lightning, the fire imp's fireball, the melee swipe and the orc's ground spikes.
// Flying things face right; pivots are their centres unless said otherwise.
#include <cmath>

#include "../FigureKit.h"
#include "Families.h"

namespace art {
namespace {

// Pivots are fractions of the frame with y counted up from the bottom edge: the spikes put theirs
// on the ground line with y = 0, and the lightning tip uses 0.03.
const Pivot kCentre{0.5f, 0.5f};

// --- fire ------------------------------------------------------------------------------

struct FlameColours {
  // Listed from the outside in. fireball and fireBurst paint in this order, each colour over the
  // one before. core shows only in a hot fireball and in the first frame of a burst, while edge is
  // handed to the layer as its edge colour.
  Pal outer, mid, inner, core, edge;
};
constexpr FlameColours kFire{Pal::Red, Pal::Orange, Pal::Yellow, Pal::White, Pal::RedDark};
constexpr FlameColours kHellfire{Pal::PurpleDark, Pal::RedDark, Pal::Red, Pal::Orange,
                                 Pal::Outline};

/// A fireball flying right: a round head and a flickering tail of tongues behind it.
Canvas fireball(int w, int h, float r, int tick, const FlameColours& k, bool hot) {
  Canvas c(w, h);
  // The head sits at the right end with two columns to spare: for a 24 by 16 frame and r = 5 its
  // centre is (17, 8) and its rim ends at x = 22.
  const Vec head{w - r - 2.0f, h / 2.0f};
  c.layer(
      [&](Canvas& l) {
        // This is the space left behind the head. In the 24 px frame it is 11, so the longest
        // middle tongue ends at 17 - 5 - 11 = 1, just inside the left edge. The same sum gives x =
        // 1 for other sizes too.
        const float tail = float(w) - 2 * r - 3;
        for (int t = 0; t < 3; ++t) {
          // t - 1 places the three tongues above, on and below the axis; the sine then shakes each
          // tip by up to 1.2 px, out of step with its neighbours.
          const float dy = (t - 1) * r * 0.55f + std::sin(float(tick * 2 + t)) * 1.2f;
          // The parity term makes the middle tongue and the outer pair take turns at full length.
          // With a tail of 11, tick 0 gives 11 in the middle and 11 * 0.7 * 0.85, about 6.5,
          // outside; on the next tick the middle one shortens and the outer two stretch.
          const float len = tail * (t == 1 ? 1.0f : 0.7f) * (0.85f + 0.15f * float((tick + t) % 2));
          l.taper(head, {head.x - r - len, head.y + dy}, 2 * r * (t == 1 ? 1.0f : 0.8f), 1,
                  k.outer);
        }
        l.disc(head.x, head.y, r, k.outer);
        l.taper(head, {head.x - r - tail * 0.55f, head.y + std::sin(float(tick)) * 0.8f}, 1.4f * r,
                1, k.mid);
        l.disc(head.x, head.y, r * 0.72f, k.mid);
        // Shifted forward and up from the head's centre, so the bright spot leans towards the
        // direction of flight; the core below is moved a little further the same way.
        l.disc(head.x + r * 0.15f, head.y - r * 0.1f, r * 0.42f, k.inner);
        if (hot) l.disc(head.x + r * 0.2f, head.y - r * 0.15f, r * 0.2f, k.core);
      },
      k.edge);
  return c;
}

/// An expanding burst of flame (impact): a hot core, then a ring of tongues, then smoke.
Canvas fireBurst(int s, int i, const FlameColours& k, float scale) {
  Canvas c(s, s);
  // The radius grows by 55 per cent of its first value per frame. For s = 32 and scale 1 that is
  // 5.8, 8.9, 12.1 and 15.3, which just fits the half width of 16.
  const float cx = s / 2.0f, cy = s / 2.0f, r = s * 0.18f * scale * (1 + i * 0.55f);
  // Frames 0 and 1 are a solid ball with eight tongues, turned 20 degrees between the two; from
  // frame 2 on the middle is empty and only a ring with six dots is left.
  if (i <= 1) {
    c.layer(
        [&](Canvas& l) {
          for (int t = 0; t < 8; ++t)
            l.taper({cx, cy}, polar({cx, cy}, r * 1.5f, t * 45.0f + i * 20), r * 0.9f, 1, k.outer);
          l.disc(cx, cy, r, k.outer);
          l.disc(cx, cy, r * 0.75f, k.mid);
          // The share falls while r grows, so the bright middle holds its size: 5.76 * 0.55 and
          // 8.93 * 0.35 both come to about 3.1 px at s = 32. Only the outer flame seems to spread.
          l.disc(cx, cy, r * (i == 0 ? 0.55f : 0.35f), k.inner);
          if (i == 0) l.disc(cx, cy, r * 0.3f, k.core);
        },
        k.edge);
  } else {
    c.layer(
        [&](Canvas& l) {
          l.ring(cx, cy, r * 0.7f, r, k.outer);
          for (int t = 0; t < 6; ++t) {
            const Vec e = polar({cx, cy}, r * 1.1f, t * 60.0f + 30);
            // The dots still burn in frame 2 and turn to light grey smoke in frame 3, which also
            // loses its edge colour and is faded by half below.
            l.disc(e.x, e.y, 1.5f, i == 2 ? k.mid : Pal::GreyLight);
          }
        },
        i == 2 ? k.edge : Pal::None);
    if (i == 3) c.fade(0.5f);
  }
  return c;
}

/// Smoke puffs rising and thinning out: the last moments of a fire effect.
Canvas smoke(int s, int i, int count) {
  Canvas c(s, s);
  c.layer(
      [&](Canvas& l) {
        for (int p = 0; p < 3; ++p) {
          // The three puffs keep their columns at 0.3, 0.5 and 0.7 of the width and climb 3 px per
          // frame, while the radius below gains 0.8 px per frame.
          const float x = s * (0.3f + 0.2f * p), y = s * 0.6f - i * 3.0f - p * 2.0f;
          l.disc(x, y, 2.5f + i * 0.8f - p * 0.3f, p == 1 ? Pal::Grey : Pal::GreyLight);
        }
        // Leftover sparks. The frame index is part of the noise key, so they jump about instead of
        // drifting with the puffs; for s = 32 they stay within rows 9 to 24.
        for (int e = 0; e < 3; ++e)
          l.put(int(noise(e, i, 5) % unsigned(s)), int(s * 0.3f + noise(e, i, 6) % unsigned(s / 2)),
                Pal::Orange);
      },
      Pal::GreyDark);
  return faded(c, 1.0f - float(i) / float(count));
}

// --- ice -------------------------------------------------------------------------------

/// A faceted ice crystal pointing right, length len and thickness th.
void crystal(Canvas& l, Vec centre, float len, float th, float deg = 0) {
  // Everything is built from polar offsets along `deg`, so the same shape serves for the level
  // bolt and for shards that fly outwards at an angle.
  const Vec tip = polar(centre, len / 2, deg), back = polar(centre, len / 2, deg + 180);
  // The widest point lies a tenth of the length behind the centre, which makes the front taper
  // longer than the back.
  const Vec up = polar(polar(centre, len * 0.1f, deg + 180), th / 2, deg + 90);
  const Vec down = polar(polar(centre, len * 0.1f, deg + 180), th / 2, deg - 90);
  // This point lies on the axis, 12 per cent of the length in from the back. Both halves use it,
  // so they meet without a gap.
  const Vec notch = polar(back, len * 0.12f, deg);
  l.polygon({tip, up, back, notch}, Pal::IceLight);
  l.polygon({tip, notch, back, down}, Pal::Ice);
  // Painted over part of the lower half, so it has to follow that polygon to show as a third,
  // darker facet.
  l.polygon({tip, {centre.x, centre.y}, down}, Pal::IceDark);
  l.line(int(back.x + 1), int(centre.y - 1), int(tip.x - 2), int(tip.y - 1), Pal::White);
}

// Draws the crystal first and its sparkles on a second layer without an edge colour. `tick` only
// moves the sparkles, as the crystal itself is the same in each frame. The ice shard's fall uses
// this drawing too.
Canvas iceBolt(int w, int h, int tick, bool big) {
  Canvas c(w, h);
  const float len = big ? w * 0.62f : w * 0.6f;
  // Places the tip one pixel short of the right edge. For w = 24, len is 14.4 and the centre 15.8,
  // so the crystal runs from x = 8.6 to 23 and the space on the left is free for the trail.
  const Vec centre{w - len / 2 - 1, h / 2.0f};
  c.layer(
      [&](Canvas& l) {
        // The second form adds two smaller crystals, 6 px back and 5 px to either side. They come
        // before the main one so that it covers their inner parts.
        if (big) {
          crystal(l, centre + Vec{-6, -5}, len * 0.55f, h * 0.3f);
          crystal(l, centre + Vec{-6, 5}, len * 0.55f, h * 0.3f);
        }
        crystal(l, centre, len, big ? h * 0.5f : h * 0.62f);
      },
      Pal::RobeDark);
  c.layer(
      [&](Canvas& l) {  // frost sparkles trailing behind
        for (int k = 0; k < (big ? 5 : 3); ++k) {
          // Each sparkle slides back 3 px per tick and wraps at the end of the trail. For w = 24
          // the trail is int(10.8) = 10 px long, so sparkle 1 goes through the offsets 5, 8, 1 and
          // 4. The cast is needed because % takes integers only.
          const int x = int(centre.x - len / 2 - 2 - ((k * 5 + tick * 3) % int(w * 0.45f)));
          // The remainder is cast to int before 3 is taken off, so the result runs from -3 to 3
          // and sparkles fall on both sides of the axis.
          const int y = int(h / 2 + (int(noise(k, tick, 9) % 7) - 3) * (big ? 1.5f : 0.8f));
          l.sparkle(x, y, (k + tick) % 2 + (big ? 1 : 0), k % 2 ? Pal::IceLight : Pal::White);
        }
      },
      Pal::None);
  return c;
}

// A ring of crystals flying apart: 8 for the big form, 6 otherwise. In frame 0 one disc lies under
// the shards and a white one over them, so the order around the loop matters.
Canvas iceShatter(int s, int i, bool big) {
  Canvas c(s, s);
  const Vec o{s / 2.0f, s / 2.0f};
  c.layer(
      [&](Canvas& l) {
        if (i == 0) l.disc(o.x, o.y, s * 0.22f, Pal::IceLight);
        const int n = big ? 8 : 6;
        for (int k = 0; k < n; ++k) {
          const float a = k * 360.0f / n + 15;
          // The same angle places a shard and turns it, so each one points away from the centre.
          // For s = 32 the distances are 3.8, 7.4, 10.9 and 14.4 px, while the length shrinks to
          // 55 per cent by frame 3.
          const Vec p = polar(o, s * (0.12f + 0.11f * i), a);
          crystal(l, p, s * (big ? 0.2f : 0.24f) * (1 - i * 0.15f), s * 0.09f, a);
        }
        if (i == 0) l.disc(o.x, o.y, s * 0.1f, Pal::White);
      },
      Pal::RobeDark);
  if (i == 3) c.fade(0.6f);
  return c;
}

// Sparkles that drift up and fade. As with smoke, `count` has to match the number of frames for
// the fade to come out right.
Canvas frostFade(int s, int i, int count) {
  Canvas c(s, s);
  c.layer(
      [&](Canvas& l) {
        for (int k = 0; k < 6; ++k) {
          // The noise keys leave out i on purpose of position: each sparkle keeps its column and
          // start row in all frames and only the - i lifts it, one pixel per frame. For s = 32 the
          // columns lie between 4 and 27.
          const int x = int(noise(k, 3, 11) % unsigned(s - 8)) + 4,
                    y = int(noise(k, 4, 11) % unsigned(s - 8)) + 4 - i;
          // The larger size passes from one sparkle to another as i grows, which makes them
          // twinkle.
          l.sparkle(x, y, (k + i) % 3 == 0 ? 2 : 1, k % 2 ? Pal::IceLight : Pal::White);
        }
      },
      Pal::None);
  return faded(c, 1.0f - float(i) / float(count));
}

// --- wind ------------------------------------------------------------------------------

/// A gust: nested crescents opening backwards, with speed lines behind.
Canvas gust(int s, int tick, bool big) {
  Canvas c(s, s);
  // Left of the middle, because the crescents bulge to the right and need the room there.
  const Vec o{s * 0.42f, s / 2.0f};
  c.layer(
      [&](Canvas& l) {
        const int n = big ? 3 : 2;
        for (int k = 0; k < n; ++k) {
          // Each crescent is wider than the last by 0.14 s, and odd ticks add one pixel to them
          // all, so the gust pulses as it flies.
          const float r = s * (0.22f + 0.14f * k) + (tick % 2);
          l.arc(o.x - k * 2.0f, o.y, r - 2, r, -70 + tick * 4.0f, 70 + tick * 4.0f,
                k == 0 ? Pal::White : Pal::Wind);
        }
        for (int k = 0; k < 3; ++k) {
          const int y = int(o.y - s * 0.2f + k * s * 0.2f);
          // % and * bind equally from left to right, so this is ((tick + k) % 3) * 2: the lines
          // start at x = 1, 3 or 5 and change places with each tick.
          const int x0 = 1 + (tick + k) % 3 * 2;
          l.rect(x0, y, int(s * 0.3f), 1, Pal::Wind);
        }
      },
      Pal::Green);
  return c;
}

/// A spiral of wind turning with `tick`: the second wind form.
Canvas spiral(int s, int tick, float scale = 1, float alpha = 1) {
  Canvas c(s, s);
  const Vec o{s / 2.0f, s / 2.0f};
  c.layer(
      [&](Canvas& l) {
        for (int arm = 0; arm < 3; ++arm)
          for (int k = 0; k < 13; ++k) {
            // Point n along one arm: further out and 22 degrees further round with each step. A
            // tick turns everything by 30 degrees, so four frames make 120, the spacing of the
            // three arms, and the flight loop closes without a jump. Change the frame count and
            // the step together.
            auto at = [&](int n) {
              return polar(o, (2 + n * s * 0.032f) * scale,
                           arm * 120.0f + n * 22.0f - tick * 30.0f);
            };
            // Segments join because each ends where the next begins. The width grows from 1.2 to 3
            // px, and the outer four segments are white. For s = 40 the last point is 18.6 px out,
            // inside the half width of 20.
            l.stroke(at(k), at(k + 1), 1.2f + k * 0.15f, k > 8 ? Pal::White : Pal::Wind);
          }
        l.disc(o.x, o.y, 2.5f * scale, Pal::White);
      },
      Pal::Green);
  return faded(c, alpha);
}

// Arcs of 140 degrees, started 90 degrees apart and each 2.5 px further out than the last, so
// their ends overlap. The whole figure turns 40 degrees per frame as it widens, and i may go
// beyond 3.
Canvas windPuff(int s, int i, bool big) {
  Canvas c(s, s);
  const Vec o{s / 2.0f, s / 2.0f};
  c.layer(
      [&](Canvas& l) {
        const float r = s * (0.1f + 0.06f * i);
        for (int k = 0; k < (big ? 4 : 3); ++k)
          l.arc(o.x, o.y, r + k * 2.5f, r + k * 2.5f + 1.5f, k * 90.0f + i * 40.0f,
                k * 90.0f + i * 40.0f + 140, k % 2 ? Pal::White : Pal::Wind);
      },
      Pal::Green);
  return faded(c, i >= 2 ? 0.7f : 1.0f);
}

// --- bolt sheets ------------------------------------------------------------------------

std::vector<Sheet> boltSheets() {
  std::vector<Sheet> out;
  {
    Sheet s("fire1");
    s.anim("fly", 4, 24, 16, kCentre, [](int i) { return fireball(24, 16, 5, i, kFire, false); });
    s.anim("impact", 4, 32, 32, kCentre, [](int i) { return fireBurst(32, i, kFire, 1); });
    s.anim("end", 3, 32, 32, kCentre, [](int i) { return smoke(32, i, 3); });
    out.push_back(std::move(s));
  }
  {
    Sheet s("fire2");
    s.anim("fly", 4, 40, 24, kCentre, [](int i) { return fireball(40, 24, 8, i, kFire, true); });
    s.anim("impact", 4, 48, 48, kCentre, [](int i) { return fireBurst(48, i, kFire, 1.1f); });
    s.anim("end", 3, 48, 48, kCentre, [](int i) { return smoke(48, i, 3); });
    out.push_back(std::move(s));
  }
  {
    Sheet s("ice1");
    s.anim("fly", 4, 24, 12, kCentre, [](int i) { return iceBolt(24, 12, i, false); });
    s.anim("impact", 4, 32, 32, kCentre, [](int i) { return iceShatter(32, i, false); });
    s.anim("end", 3, 32, 32, kCentre, [](int i) { return frostFade(32, i, 3); });
    out.push_back(std::move(s));
  }
  {
    Sheet s("ice2");
    s.anim("fly", 4, 40, 24, kCentre, [](int i) { return iceBolt(40, 24, i, true); });
    s.anim("impact", 4, 48, 48, kCentre, [](int i) { return iceShatter(48, i, true); });
    s.anim("end", 3, 48, 48, kCentre, [](int i) { return frostFade(48, i, 3); });
    out.push_back(std::move(s));
  }
  {
    Sheet s("wind1");
    s.anim("fly", 4, 24, 24, kCentre, [](int i) { return gust(24, i, false); });
    s.anim("impact", 4, 32, 32, kCentre, [](int i) { return windPuff(32, i, false); });
    // Continues the puff with i = 3 to 5, so it starts at the radius of the last impact frame,
    // about 9 px, and widens to 12.8 while it is faded further.
    s.anim("end", 3, 32, 32, kCentre,
           [](int i) { return faded(windPuff(32, 3 + i, false), 0.7f - 0.2f * i); });
    out.push_back(std::move(s));
  }
  {
    Sheet s("wind2");
    s.anim("fly", 4, 40, 40, kCentre, [](int i) { return spiral(40, i); });
    s.anim("impact", 4, 48, 48, kCentre, [](int i) { return windPuff(48, i, true); });
    // The spiral keeps turning while it shrinks to 0.75 and 0.5 of its size and its alpha drops
    // from 0.8 to 0.55 and 0.3.
    s.anim("end", 3, 40, 40, kCentre,
           [](int i) { return spiral(40, i, 1.0f - 0.25f * i, 0.8f - 0.25f * i); });
    out.push_back(std::move(s));
  }
  return out;
}

// --- area spells -------------------------------------------------------------------------

/// A column of flame tongues rising from the ground, `height` 0..1 of full.
Canvas flames(int w, int h, int tick, float height) {
  Canvas c(w, h);
  const float g = h - 2.0f;
  c.layer(
      [&](Canvas& l) {
        for (int k = 0; k < 5; ++k) {
          // Spreads five tongues evenly, 5 px in from either side: for w = 40 they stand at 5,
          // 12.5, 20, 27.5 and 35.
          const float x = 5 + k * (w - 10) / 4.0f;
          const float tall =
              (h * 0.55f + noise01(k, tick, 21) * h * 0.35f) * height * (k == 2 ? 1.1f : 0.9f);
          const float sway = std::sin(float(tick + k) * 1.7f) * 2;
          // The three colours share a foot, and sway and height are scaled by the same factor, so
          // the tips of the inner tongues lie on the line to the outer tip. Scaling only one of
          // them would let the inner colours slip out of the red.
          l.taper({x, g}, {x + sway, g - tall}, 11, 1, Pal::Red);
          l.taper({x, g}, {x + sway * 0.7f, g - tall * 0.7f}, 7, 1, Pal::Orange);
          l.taper({x, g}, {x + sway * 0.4f, g - tall * 0.4f}, 4, 1, Pal::Yellow);
        }
        // Drawn after the tongues, so this glowing pool covers their feet.
        l.ellipse(w / 2.0f, g - 1, w / 2.0f - 2, 3, Pal::Orange);
        l.ellipse(w / 2.0f, g - 1, w / 2.0f - 8, 1.5f, Pal::White);
      },
      Pal::RedDark);
  c.layer(
      [&](Canvas& l) {  // embers
        for (int e = 0; e < 4; ++e)
          l.put(int(noise(e, tick, 22) % unsigned(w)),
                int(h * 0.1f + noise(e, tick, 23) % unsigned(h / 3)),
                e % 2 ? Pal::Yellow : Pal::Orange);
      },
      Pal::None);
  return c;
}

/// The tornado funnel: stacked swirling bands, wide at the top, with debris around.
Canvas tornado(int w, int h, int tick, float shrink, float alpha, int debris) {
  Canvas c(w, h);
  const float g = h - 3.0f, cx = w / 2.0f;
  c.layer(
      [&](Canvas& l) {
        // Eleven bands from the ground (t = 0) to the top (t = 1). For a 64 by 96 frame without
        // shrink, the half width grows from 4 to 30 px and y runs from 93 up to 5. A shrink of 1
        // would take off 40 per cent of the height and half the width.
        for (int k = 0; k < 11; ++k) {
          const float t = k / 10.0f;
          const float y = g - t * (h - 8) * (1 - shrink * 0.4f);
          const float rx = (4 + t * (w / 2.0f - 6)) * (1 - shrink * 0.5f);
          const float x = cx + std::sin(t * 5 + tick * 1.3f) * 3 * (1 - t * 0.5f);
          // One band in three is white, and as tick grows the white moves to a lower k, so the
          // stripes seem to run down the funnel.
          l.ellipse(x, y, rx, 3.5f + t * 2, (k + tick) % 3 == 0 ? Pal::White : Pal::Wind);
          l.arc(x, y, rx - 2, rx, 190, 350, Pal::White);
        }
      },
      Pal::Green);
  c.layer([&](Canvas& l) {
    for (int d = 0; d < debris; ++d) {
      // The angle is in degrees and is turned into radians by 0.01745 below. The height t has no
      // tick in its key, so a piece circles at a fixed height, on a wider orbit the higher it is.
      const float a = d * 137.0f + tick * 50.0f, t = noise01(d, 0, 31);
      const Vec p{cx + std::cos(a * 0.01745f) * (8 + t * (w / 2.0f - 10)), g - t * (h - 16)};
      l.rect(int(p.x), int(p.y), 2, 2, d % 2 ? Pal::Brown : Pal::Green);
    }
  });
  return faded(c, alpha);
}

// Takes only the frame index, so it can be handed to anim directly; its 24 by 24 canvas must then
// match the size given there. Unlike iceShatter, the pieces fan out over 120 degrees, from 30 to
// 150, and not over a full circle.
Canvas shardBreak(int i) {
  Canvas c(24, 24);
  c.layer(
      [&](Canvas& l) {
        for (int k = 0; k < 4; ++k) {
          const float a = 30.0f + k * 40.0f;
          crystal(l, polar({12, 16}, 3.0f + i * 3, a), 6, 3, a);
        }
        if (i == 0) l.disc(12, 16, 3, Pal::IceLight);
      },
      Pal::RobeDark);
  return faded(c, 1.0f - i * 0.2f);
}

// --- final beam ---------------------------------------------------------------------------

Canvas beam(int i) {
  constexpr int w = 128, h = 24;
  Canvas c(w, h);
  c.layer(
      [&](Canvas& l) {
        // Stops four columns short of the right edge, where the large sparkle drawn afterwards
        // closes the beam.
        for (int x = 0; x < w - 4; ++x) {
          // Two ripples travelling along the beam at different speeds keep it alive.
          const float wob = std::sin((x + i * 8) * 0.2f) * 1.5f + std::sin((x - i * 5) * 0.43f);
          // wob stays within 2.5 either way, so outer lies between 4.5 and 9.5, mid between 2.5
          // and 5.5 and core between 1.1 and 2.1. The bands therefore never cross, and the widest
          // fits the half height of 12.
          const float outer = 7 + wob, mid = 4 + wob * 0.6f,
                      core = 1.6f + 0.5f * std::sin((x + i * 16) * 0.3f);
          for (int y = 0; y < h; ++y) {
            // Measures from the pixel's centre, which keeps the beam symmetric: rows 11 and 12 are
            // both 0.5 away. The tests below go from the inside out, so a pixel takes the
            // innermost band it falls in.
            const float d = std::fabs(y + 0.5f - h / 2.0f);
            if (d <= core)
              l.put(x, y, Pal::White);
            else if (d <= mid)
              l.put(x, y, Pal::PurpleLight);
            else if (d <= outer)
              l.put(x, y, Pal::Purple);
          }
        }
      },
      Pal::PurpleDark);
  c.layer(
      [&](Canvas& l) {
        for (int k = 0; k < 7; ++k) {
          // Sparkles move 11 px to the right per frame and wrap after 120, staying within x = 2 to
          // 121. Odd ones ride near the top edge, even ones near the bottom.
          const int x = int((k * 19 + i * 11) % (w - 8)) + 2;
          const int y = (k % 2) ? 2 + (k % 3) : h - 3 - (k % 3);
          l.sparkle(x, y, 1, k % 3 ? Pal::White : Pal::Yellow);
        }
        l.sparkle(w - 6, h / 2, 4 + i % 2, Pal::White);
      },
      Pal::None);
  return c;
}

Canvas beamHit(int i) {
  constexpr int s = 48;
  Canvas c(s, s);
  const Vec o{s / 2.0f, s / 2.0f};
  c.layer(
      [&](Canvas& l) {
        // Rays grow from 8 to 15 and 22 px while the discs and ray widths lose a pixel per frame.
        // The sizes subtract i, so this branch suits only the early frames: at i = 4 the white
        // disc would have no radius left.
        if (i <= 2) {  // a star of rays around a white-hot core
          const float len = 8.0f + i * 7;
          for (int k = 0; k < 8; ++k)
            l.taper(o, polar(o, len * (k % 2 ? 0.6f : 1.0f), k * 45.0f + i * 12), 4.5f - i, 1,
                    Pal::PurpleLight);
          l.disc(o.x, o.y, 6.0f - i, Pal::PurpleLight);
          l.disc(o.x, o.y, 4.0f - i, Pal::White);
        } else {  // sparks flying off
          for (int k = 0; k < 7; ++k) {
            const Vec p = polar(o, 10.0f + i * 4 + (k % 3) * 2, k * 51.0f + 10);
            l.sparkle(int(p.x), int(p.y), i == 3 ? 2 : 1, k % 2 ? Pal::White : Pal::PurpleLight);
          }
        }
      },
      Pal::PurpleDark);
  return faded(c, i == 4 ? 0.5f : 1.0f);
}

// --- boss magics -------------------------------------------------------------------------

/// A red crescent of sword energy, concave side back, flying right.
Canvas crescent(int w, int h, int tick) {
  Canvas c(w, h);
  const float cx = w * 0.45f, cy = h / 2.0f, r = h * 0.46f;
  c.layer(
      [&](Canvas& l) {
        l.disc(cx, cy, r, Pal::Red);
        // A scratch canvas used only as a mask, so its colour is of no importance. Its disc is
        // smaller and lies further back; at 40 by 48 its front ends near x = 29 and the red one
        // near 40, which leaves a blade about 11 px thick in the middle.
        Canvas cut(w, h);
        cut.disc(cx - r * 0.42f, cy, r * 0.92f, Pal::Red);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            if (cut.filled(x, y)) l.put(x, y, Pal::None);
        // Walks each row from the right and stops at the first filled pixel, giving a white front
        // rim with light red behind it. It must run after the cut, since it relies on what is
        // still filled.
        for (int y = 0; y < h; ++y)
          for (int x = w - 1; x >= 0; --x)
            if (l.filled(x, y)) {
              l.put(x, y, Pal::White);
              if (l.filled(x - 1, y)) l.put(x - 1, y, Pal::RedLight);
              break;
            }
      },
      Pal::RedDark);
  c.layer(
      [&](Canvas& l) {  // a dark trail of sparks
        for (int k = 0; k < 5; ++k) {
          const int y = int(cy - r * 0.7f + k * r * 0.35f),
                    x = int(cx - r * 0.6f) - 3 - (k + tick) % 3 * 2;
          l.put(x, y, Pal::Red);
          l.put(x - 2, y, Pal::RedDark);
        }
      },
      Pal::None);
  return c;
}

// Six streaks run outwards. The outer end moves faster than the inner one, 6 px against 5 per
// frame, so a streak stretches from 5 px in frame 0 to 8 px in frame 3.
Canvas crescentBreak(int i) {
  constexpr int s = 48;
  Canvas c(s, s);
  const Vec o{s / 2.0f, s / 2.0f};
  c.layer(
      [&](Canvas& l) {
        if (i == 0) l.disc(o.x, o.y, 7, Pal::RedLight);
        for (int k = 0; k < 6; ++k) {
          const float a = k * 60.0f + 20;
          l.taper(polar(o, 4.0f + i * 5, a), polar(o, 9.0f + i * 6, a), 3, 1,
                  k % 2 ? Pal::Red : Pal::RedLight);
        }
      },
      Pal::RedDark);
  return faded(c, 1.0f - i * 0.2f);
}

/// A jagged bolt from the top of the frame down to its tip at the bottom.
Canvas lightning(int i) {
  constexpr int w = 48, h = 160;
  Canvas c(w, h);
  std::vector<Vec> path;
  for (int k = 0; k <= 10; ++k) {
    // Each joint is shifted by -8 to 8 px, except the last, which stays on the centre line so that
    // the tip keeps to the sheet's pivot. The key uses i / 2, so frames 0 and 1 share one shape
    // and frames 2 and 3 another.
    const float jitter = (float(noise(k, i / 2, 41) % 17) - 8.0f) * (k == 10 ? 0 : 1);
    path.push_back({w / 2.0f + jitter, float(k) * (h - 4) / 10.0f + 1});
  }
  const float thick = i == 0 ? 3 : (i == 3 ? 2.5f : 5);
  c.layer(
      [&](Canvas& l) {
        // The same path is stroked three times, from wide to narrow: a purple glow, the yellow
        // bolt and a thin white heart. The branches come before the yellow so that the bolt covers
        // their roots.
        for (size_t k = 0; k + 1 < path.size(); ++k)
          l.stroke(path[k], path[k + 1], thick + 3, Pal::PurpleLight);
        // Gives joints 2, 5 and 8 a branch; joint 5 is odd and leans to the other side.
        for (size_t k = 2; k < path.size(); k += 3) {  // side branches
          const Vec e = polar(path[k], 10, (k % 2 ? -40.0f : -140.0f));
          l.stroke(path[k], e, 2, Pal::PurpleLight);
        }
        for (size_t k = 0; k + 1 < path.size(); ++k)
          l.stroke(path[k], path[k + 1], thick, Pal::Yellow);
        for (size_t k = 0; k + 1 < path.size(); ++k)
          l.stroke(path[k], path[k + 1], thick * 0.4f, Pal::White);
      },
      Pal::PurpleDark);
  return faded(c, i == 3 ? 0.6f : 1.0f);
}

Canvas groundFlash(int i) {
  constexpr int w = 64, h = 48;
  Canvas c(w, h);
  // The centre is 8 px above the bottom of a 48 px frame, and 8 / 48 is the 0.17 given as the
  // pivot in the sheet. Move one and the other has to follow.
  const Vec o{w / 2.0f, h - 8.0f};
  c.layer(
      [&](Canvas& l) {
        const float r = 8.0f + i * 5;
        if (i < 2) {
          l.ellipse(o.x, o.y, r * 1.4f, r * 0.5f, Pal::Yellow);
          l.ellipse(o.x, o.y, r * 0.8f, r * 0.3f, Pal::White);
        } else {
          Canvas ring(w, h);
          ring.ellipse(o.x, o.y, r * 1.4f, r * 0.5f, Pal::PurpleLight);
          // Painting with None clears the inside and leaves a rim: in frame 2 the ellipse is 25.2
          // by 9 and the hole 23.2 by 8.
          ring.ellipse(o.x, o.y, r * 1.4f - 2, r * 0.5f - 1, Pal::None);
          l.blit(ring, 0, 0);
        }
        for (int k = 0; k < 5; ++k) {
          const Vec p = polar(o, r + 4, 20.0f + k * 35);
          l.line(int(o.x), int(o.y), int(p.x), int(p.y), i < 2 ? Pal::White : Pal::Yellow);
        }
      },
      Pal::PurpleDark);
  return faded(c, 1.0f - i * 0.22f);
}

// --- monster attacks ----------------------------------------------------------------------

Canvas swipe(int s, int i) {
  Canvas c(s, s);
  const float r = s * 0.42f;
  c.layer(
      [&](Canvas& l) {
        // The arc spans 100 degrees and turns by 25 per frame, from -70..30 to -20..80. The grey
        // arc inside it is half as thick and 10 degrees shorter at both ends.
        const float a0 = -70 + i * 25.0f, a1 = 30 + i * 25.0f;
        l.arc(s * 0.3f, s / 2.0f, r - s * 0.12f, r, a0, a1, Pal::White);
        l.arc(s * 0.3f, s / 2.0f, r - s * 0.06f, r, a0 + 10, a1 - 10, Pal::GreyLight);
      },
      Pal::None);
  // Faint on purpose: the blow is the monster's, the arc only shows where it lands.
  return faded(c, i == 1 ? 0.7f : 0.45f);
}

/// A rock spike breaking out of the ground, `rise` 0..1 of its full height.
Canvas spike(float rise, int tick, bool dust) {
  constexpr int w = 32, h = 48;
  Canvas c(w, h);
  const float g = h - 1.0f, tall = 40 * rise;
  c.layer([&](Canvas& l) {
    // With almost no height the rocks would be flat slivers, so only the strip of earth below is
    // drawn.
    if (tall > 1) {
      l.polygon({{9, g}, {16.5f, g - tall}, {24, g}}, Pal::Grey);
      l.polygon({{3, g}, {7, g - tall * 0.5f}, {12, g}}, Pal::Grey);
      l.polygon({{20, g}, {26, g - tall * 0.6f}, {30, g}}, Pal::Grey);
      l.shade(ramp::Stone, 2);
      l.line(16, int(g - tall + 3), 14, int(g - 2), Pal::GreyDark);
      // The factor switches between 0.7 and 0.45, so at full height the glint sits on row 19 for
      // even ticks and row 29 for odd ones.
      l.put(15, int(g - tall * (0.7f - 0.25f * float(tick % 2))),
            Pal::White);  // a glint that slides
    }
    // Comes after the rocks so that the earth hides their flat bases.
    l.ellipse(16, g - 1, 14, 2.5f, Pal::BrownDark);
  });
  if (dust)
    c.layer(
        [&](Canvas& l) {
          for (int k = 0; k < 4; ++k)
            l.disc(4.0f + k * 8 + (tick % 2), g - 4 - (k % 2) * 3, 2.2f, Pal::GreyLight);
        },
        Pal::None);
  return c;
}

std::vector<Sheet> areaAndAttackSheets() {
  std::vector<Sheet> out;
  {
    Sheet s("firewall");
    const Pivot p = feetPivot(64, 19);  // the flames stand on the ground below the piece
    s.anim("rise", 2, 40, 64, p, [](int i) { return flames(40, 64, i, 0.35f + 0.3f * i); });
    // Ticks carry on from the rise, which used 0 and 1, and the height goes from 0.35 and 0.65 to
    // the full 1, so the flames do not start over.
    s.anim("burn", 4, 40, 64, p, [](int i) { return flames(40, 64, i + 2, 1); });
    out.push_back(std::move(s));
  }
  {
    Sheet s("ice_shard");  // drawn pointing right: the shard is turned to point down
    // Ticks 0 and 2 shift the trailing sparkles by 6 px between the two frames.
    s.anim("fall", 2, 24, 12, kCentre, [](int i) { return iceBolt(24, 12, i * 2, false); });
    s.anim("break", 4, 24, 24, kCentre, shardBreak);
    out.push_back(std::move(s));
  }
  {
    Sheet s("tornado");
    s.anim("travel", 4, 64, 96, kCentre, [](int i) { return tornado(64, 96, i, 0, 1, 10); });
    // Stop and end together form one wind-down: shrink goes 0, 0.2, 0.4 and then 0.5 to 0.95,
    // debris falls from 6 to 4, 2 and none, and only the end lowers alpha, from 0.8 to 0.2.
    s.anim("stop", 3, 64, 96, kCentre,
           [](int i) { return tornado(64, 96, i, 0.2f * i, 1, 6 - 2 * i); });
    s.anim("end", 4, 64, 96, kCentre,
           [](int i) { return tornado(64, 96, i, 0.5f + 0.15f * i, 0.8f - 0.2f * i, 0); });
    out.push_back(std::move(s));
  }
  {
    Sheet s("laser");
    s.anim("beam", 4, 128, 24, kCentre, beam);
    out.push_back(std::move(s));
    Sheet h("laser_hit");
    h.anim("flash", 5, 48, 48, kCentre, beamHit);
    out.push_back(std::move(h));
  }
  {
    Sheet s("boss_blade");
    s.anim("fly", 4, 40, 48, kCentre, [](int i) { return crescent(40, 48, i); });
    s.anim("hit", 4, 48, 48, kCentre, crescentBreak);
    out.push_back(std::move(s));
  }
  {
    Sheet s("boss_fire");
    s.anim("fly", 4, 40, 32, kCentre,
           [](int i) { return fireball(40, 32, 10, i, kHellfire, true); });
    s.anim("hit", 4, 48, 48, kCentre, [](int i) { return fireBurst(48, i, kHellfire, 1.2f); });
    out.push_back(std::move(s));
  }
  {
    Sheet s("boss_lightning");  // pivot at the falling tip
    s.anim("strike", 4, 48, 160, {0.5f, 0.03f}, lightning);
    s.anim("hit", 4, 64, 48, {0.5f, 0.17f}, groundFlash);
    out.push_back(std::move(s));
  }
  {
    Sheet s("imp_fireball");
    s.anim("fly", 4, 20, 14, kCentre, [](int i) { return fireball(20, 14, 4, i, kFire, false); });
    s.anim("hit", 4, 32, 32, kCentre, [](int i) { return fireBurst(32, i, kFire, 0.8f); });
    out.push_back(std::move(s));
  }
  {
    Sheet s("melee");
    s.anim("swipe", 3, 32, 32, kCentre, [](int i) { return swipe(32, i); });
    s.anim("swipe_big", 3, 64, 64, kCentre, [](int i) { return swipe(64, i); });
    out.push_back(std::move(s));
  }
  {
    Sheet s("spikes");  // pivot on the ground line
    const Pivot p{0.5f, 0.0f};
    s.anim("rise", 3, 32, 48, p, [](int i) { return spike(0.3f + 0.35f * i, i, true); });
    s.anim("stay", 2, 32, 48, p, [](int i) { return spike(1, i, false); });
    // Runs the rise backwards, at 0.7, 0.4 and 0.1 of the height, with dust only in its first
    // frame and a growing fade.
    s.anim("sink", 3, 32, 48, p,
           [](int i) { return faded(spike(0.7f - 0.3f * i, i, i == 0), 1 - 0.2f * i); });
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace

std::vector<Sheet> spellSheets() {
  std::vector<Sheet> out = boltSheets();
  // The returned vector lives until the loop ends, so its sheets can be moved out one by one. The
  // bolts come first in the result.
  for (Sheet& s : areaAndAttackSheets()) out.push_back(std::move(s));
  return out;
}

}  // namespace art
