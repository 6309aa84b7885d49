/*
 * Draws each symbol as a stack of separately outlined parts, later ones over earlier ones. The
 * public functions set up a Pen that maps the 24-unit grid to the wanted size and place, and the
 * switch in draw picks the recipe. A recipe calls part for each layer, and the shape helpers
 * inside it fill that layer, so one shape can serve several icons. Badges and level rings are
 * whole parts of their own, which makes the order of calls decide what covers what.
 */
#include "Icons.h"

#include <cmath>
#include <vector>

namespace art {

void Pen::polygon(std::initializer_list<Vec> pts, Pal p) const {
  std::vector<Vec> scaled;
  for (const Vec& v : pts) scaled.push_back(at(v));
  c.polygon(scaled, p);
}

// Corner and size are rounded separately to whole pixels, and each side is kept at 1 pixel or
// more. At size 8, k is 1/3, so a bar 1 unit wide would round to 0 and vanish without that floor.
void Pen::rect(float x, float y, float w, float h, Pal p) const {
  const Vec a = at({x, y});
  c.rect(int(std::lround(a.x)), int(std::lround(a.y)), std::max(1, int(std::lround(w * k))),
         std::max(1, int(std::lround(h * k))), p);
}

namespace {

using Draw = void (*)(const Pen&);

// Each recipe draws in its own outlined layers through a pen that shares the canvas.
void part(const Pen& pen, const std::function<void(const Pen&)>& draw, Pal outline = Pal::Outline) {
  // The new pen has the same scale and origin but points at the layer. Recipes must draw through
  // the pen they are handed: the outer one would paint on the canvas beneath, without this part's
  // outline. Shading through the inner pen's canvas likewise touches this part alone.
  pen.c.layer([&](Canvas& l) { draw(Pen{l, pen.k, pen.o}); }, outline);
}

// --- symbols ----------------------------------------------------------------------------

void sword(const Pen& p) {
  part(p, [](const Pen& q) {
    q.stroke({6, 18}, {19.5f, 4.5f}, 3.2f, Pal::GreyLight);
    q.stroke({7, 17}, {18.5f, 5.5f}, 1, Pal::White);
  });
  // The guard, grip and pommel form a second part, so their outline crosses the blade and sets
  // them apart from it.
  part(p, [](const Pen& q) {
    q.stroke({4.5f, 13.5f}, {10.5f, 19.5f}, 2.6f, Pal::Gold);
    q.stroke({3.5f, 20.5f}, {7, 17}, 2.2f, Pal::Brown);
    q.disc(3, 21, 1.7f, Pal::Gold);
  });
}

// Two discs make the lobes and a triangle the point. The parameter s scales widths about x = 12
// and the drop below y = 11; at s = 1 the lobes are centred at x = 8.4 and 15.6 and the tip is at
// y = 20.5.
void heartShape(const Pen& q, float s) {
  q.disc(12 - 3.6f * s, 9.5f, 4.6f * s, Pal::Red);
  q.disc(12 + 3.6f * s, 9.5f, 4.6f * s, Pal::Red);
  q.polygon({{12 - 7.9f * s, 11}, {12 + 7.9f * s, 11}, {12, 11 + 9.5f * s}}, Pal::Red);
}

void heart(const Pen& p) {
  part(p, [&](const Pen& q) {
    heartShape(q, 1);
    q.c.shade(ramp::Red, p.depth());
    // The glint follows the shading so that it lies on top of the finished rim.
    q.disc(7.6f, 8, 1.4f, Pal::White);
  });
}

// Sits in the lower right corner and must be drawn after the symbol it marks, or the symbol would
// cover it.
void plusBadge(const Pen& p) {
  part(p, [](const Pen& q) {
    q.stroke({18.5f, 14}, {18.5f, 22.5f}, 3, Pal::GreenLight);
    q.stroke({14.2f, 18.2f}, {22.8f, 18.2f}, 3, Pal::GreenLight);
  });
}

void upBadge(const Pen& p) {
  part(p, [](const Pen& q) {
    q.polygon({{18.5f, 12.5f}, {23.5f, 18}, {13.5f, 18}}, Pal::GreenLight);
    q.rect(17, 17.5f, 3, 5, Pal::GreenLight);
  });
}

void potion(const Pen& p) {
  part(p, [&](const Pen& q) {
    q.rect(9.5f, 5, 5, 6, Pal::IceLight);
    q.disc(12, 15, 6.5f, Pal::IceLight);
    // The liquid is a disc with a flat top. It is drawn whole on a scratch canvas, and then only
    // the rows from grid y = 12.5 down are copied: at size 48 with the origin at 0, that is row 25
    // and below. The scratch canvas has the layer's size so that pixel positions agree.
    Canvas liquid(q.c.width(), q.c.height());
    Pen{liquid, q.k, q.o}.disc(12, 15.5f, 5.6f, Pal::Robe);
    for (int y = 0; y < liquid.height(); ++y)
      for (int x = 0; x < liquid.width(); ++x)
        if (liquid.filled(x, y) && y >= int(q.o.y + 12.5f * q.k)) q.c.put(x, y, Pal::Robe);
    q.c.shade(ramp::Robe, p.depth());
    q.stroke({8.5f, 13}, {8.5f, 17}, 1.2f, Pal::White);
  });
  part(p, [](const Pen& q) { q.rect(8.5f, 2.5f, 7, 3, Pal::BrownLight); });
}

void coreCrystal(const Pen& p) {
  part(p, [](const Pen& q) {
    // The first polygon is the full silhouette; the next two repaint its left half and its lower
    // right facet, leaving the upper right in the base colour.
    q.polygon({{12, 1.5f}, {18.5f, 10}, {12, 22}, {5.5f, 10}}, Pal::Gold);
    q.polygon({{12, 1.5f}, {12, 22}, {5.5f, 10}}, Pal::Yellow);
    q.polygon({{12, 12}, {18.5f, 10}, {12, 22}}, Pal::BrownLight);
    q.stroke({8, 9}, {11, 4}, 1, Pal::White);
  });
}

void boot(const Pen& p) {
  part(p, [](const Pen& q) {  // a small wing at the heel
    q.polygon({{8, 7}, {1.5f, 3.5f}, {3, 8}, {0.5f, 10}, {3, 12}, {1.5f, 14}, {8, 13}}, Pal::White);
  });
  part(p, [&](const Pen& q) {
    q.polygon({{7, 3.5f}, {14, 3.5f}, {14, 13}, {21, 15}, {21.5f, 19.5f}, {6.5f, 19.5f}},
              Pal::Brown);
    q.c.shade(ramp::Brown, p.depth());
    q.rect(6.5f, 19, 15, 2.5f, Pal::BrownDark);
    q.rect(7, 3.5f, 7, 2, Pal::BrownLight);
  });
}

// Ten corners, 36 degrees apart from the top, alternate between the radius r and 0.42 r: for r =
// 10 the notches lie 4.2 from the centre.
void starShape(const Pen& q, float cx, float cy, float r, Pal colour) {
  std::vector<Vec> pts;
  for (int k = 0; k < 10; ++k) {
    const float rr = k % 2 ? r * 0.42f : r;
    pts.push_back(q.at(polar({cx, cy}, rr, 90.0f + k * 36.0f)));
  }
  // The corners have already been through the pen's mapping, so they go straight to the canvas;
  // the pen's own polygon would scale them twice.
  q.c.polygon(pts, colour);
}

void star(const Pen& p) {
  part(p, [&](const Pen& q) {
    starShape(q, 12, 12.5f, 10.5f, Pal::Gold);
    q.c.shade(ramp::Gold, p.depth());
  });
  // A layer has one outline colour, so the dots with their different outline need a part of their
  // own.
  part(
      p,
      [](const Pen& q) {
        q.disc(20.5f, 4, 1.2f, Pal::PurpleLight);
        q.disc(3.5f, 20, 1, Pal::PurpleLight);
      },
      Pal::Purple);
}

void flameShape(const Pen& q, float cx, float s) {
  // Scales about the foot at (12, 22) and moves the middle to cx, so flames of different sizes
  // stand on the same line. With cx = 5.5 and s = 0.5 the tip (12, 1.5) lands at (5.5, 11.75).
  auto at = [&](float x, float y) { return Vec{cx + (x - 12) * s, 22 - (22 - y) * s}; };
  q.polygon({at(12, 1.5f), at(17.5f, 9), at(19.5f, 14.5f), at(17, 19.5f), at(12, 22), at(7, 19.5f),
             at(4.5f, 14.5f), at(7.5f, 8.5f), at(9.5f, 11.5f)},
            Pal::Orange);
  q.polygon({at(12, 8), at(15.5f, 14), at(15, 18.5f), at(12, 20.5f), at(9, 18.5f), at(8.5f, 14.5f)},
            Pal::Yellow);
  q.ellipse(cx, 22 - 4.5f * s, 2 * s, 2.5f * s, Pal::White);
}

void flame(const Pen& p) {
  part(p, [](const Pen& q) { flameShape(q, 12, 1); });
}

void snowflake(const Pen& p) {
  part(p, [](const Pen& q) {
    const Vec o{12, 12};
    for (int k = 0; k < 6; ++k) {
      const float a = k * 60.0f + 90;
      q.stroke(o, polar(o, 10, a), 2.2f, Pal::Ice);
      // Two side twigs branch off 6 units along each 10-unit arm, 45 degrees to either side of it.
      const Vec b = polar(o, 6, a);
      q.stroke(b, polar(b, 3.5f, a + 45), 1.6f, Pal::Ice);
      q.stroke(b, polar(b, 3.5f, a - 45), 1.6f, Pal::Ice);
    }
    q.disc(12, 12, 2.4f, Pal::White);
  });
}

// Here turns multiplies the angle between points and is not a number of revolutions. At 1 the 22
// steps of 34 degrees make 748 degrees, a little over two revolutions, while the radius grows from
// 0.8 to 10.7. The stroke thickens outwards and the last six segments are white.
void spiralShape(const Pen& q, float turns) {
  const Vec o{12, 12};
  for (int k = 0; k < 22; ++k) {
    auto at = [&](int n) { return polar(o, 0.8f + n * 0.45f, n * 34.0f * turns); };
    q.stroke(at(k), at(k + 1), 1.5f + k * 0.06f, k > 15 ? Pal::White : Pal::Wind);
  }
}

void swirl(const Pen& p) {
  part(p, [](const Pen& q) { spiralShape(q, 1); });
}

// A diamond centred on c, len long in direction deg and th across. The two long halves are painted
// first, and the dark facet then covers the front half of the lower one.
void crystalShape(const Pen& q, Vec c, float len, float th, float deg) {
  const Vec tip = polar(c, len / 2, deg), back = polar(c, len / 2, deg + 180);
  const Vec up = polar(c, th / 2, deg + 90), down = polar(c, th / 2, deg - 90);
  q.polygon({tip, up, back}, Pal::IceLight);
  q.polygon({tip, back, down}, Pal::Ice);
  q.polygon({tip, c, down}, Pal::IceDark);
}

void gustShape(const Pen& q, int rings) {
  for (int k = 0; k < rings; ++k) {
    // Each further arc is 3.5 larger in radius, with its centre 1 further left: radius 5.5 about x
    // = 10, then 9 about x = 9.
    const float r = 5.5f + k * 3.5f;
    q.arc(10 - k, 12, r - 1.8f, r, -65, 65, k == 0 ? Pal::White : Pal::Wind);
  }
  for (int k = 0; k < 3; ++k) q.rect(2, 7.5f + k * 4, 6 - (k % 2) * 2, 1.4f, Pal::Wind);
}

// Level-2 element signs sit in a gold ring: the stronger bolt is unlocked.
void levelRing(const Pen& p) {
  part(p, [](const Pen& q) { q.arc(12, 12, 10.2f, 11.8f, 0, 360, Pal::Gold); });
}

void fire1(const Pen& p) {
  part(p, [](const Pen& q) { flameShape(q, 12, 0.8f); });
}
void fire2(const Pen& p) {
  levelRing(p);
  part(p, [](const Pen& q) {
    // All three share one layer, so no outline runs between them; the taller middle flame comes
    // last to stand in front.
    flameShape(q, 8, 0.55f);
    flameShape(q, 16, 0.55f);
    flameShape(q, 12, 0.8f);
  });
}
void ice1(const Pen& p) {
  part(p, [](const Pen& q) { crystalShape(q, {12, 12}, 17, 7, 45); });
}
void ice2(const Pen& p) {
  levelRing(p);
  part(p, [](const Pen& q) {
    crystalShape(q, {8.5f, 13}, 11, 4.5f, 80);
    crystalShape(q, {15.5f, 13}, 11, 4.5f, 100);
    crystalShape(q, {12, 11}, 15, 6, 90);
  });
}
void wind1(const Pen& p) {
  part(p, [](const Pen& q) { gustShape(q, 2); });
}
void wind2(const Pen& p) {
  levelRing(p);
  part(p, [](const Pen& q) { spiralShape(q, 1.15f); });
}

void firewall(const Pen& p) {
  part(p, [](const Pen& q) {
    flameShape(q, 5.5f, 0.5f);
    flameShape(q, 18.5f, 0.5f);
    flameShape(q, 12, 0.72f);
    q.rect(1, 21, 22, 2, Pal::Red);
  });
}

void blizzard(const Pen& p) {
  part(p, [](const Pen& q) {
    // The crystals point down at x = 6, 12 and 18, the middle one 3 units lower.
    for (int k = 0; k < 3; ++k) crystalShape(q, {6.0f + k * 6, 17.0f + (k % 2) * 3}, 7, 3, -90);
  });
  part(p, [](const Pen& q) {
    q.disc(8, 8, 4.5f, Pal::GreyLight);
    q.disc(14, 6.5f, 5.5f, Pal::White);
    q.disc(18.5f, 9, 3.5f, Pal::GreyLight);
    q.rect(6, 8, 14, 4.5f, Pal::GreyLight);
  });
}

void tornadoShape(const Pen& p) {
  part(p, [](const Pen& q) {
    for (int k = 0; k < 6; ++k) {
      // Runs from 0 at the foot to 1 at the top: the centre rises from y = 21 to 4 and the
      // half-width grows from 2 to 10.5, while odd and even bands sway 1 unit to opposite sides.
      const float t = k / 5.0f;
      q.ellipse(12 + (k % 2 ? 1.0f : -1.0f), 21 - t * 17, 2 + t * 8.5f, 1.8f,
                k % 2 ? Pal::White : Pal::Wind);
    }
  });
}

void gem(const Pen& p, Ramp r) {
  part(p, [&](const Pen& q) {
    // The whole outline is filled with the middle colour first; the upper right and lower left
    // facets are never repainted and keep it.
    q.polygon({{7, 4}, {17, 4}, {21.5f, 10}, {12, 21.5f}, {2.5f, 10}}, r.mid);
    q.polygon({{7, 4}, {12, 10}, {2.5f, 10}}, r.light);
    q.polygon({{12, 10}, {21.5f, 10}, {12, 21.5f}}, r.dark);
    q.polygon({{7, 4}, {17, 4}, {12, 10}}, r.light);
    q.stroke({6, 6}, {8, 4.5f}, 1, Pal::White);
  });
}

// The squeeze is the visible share of the width, 1 for a coin seen face on. The darker ellipse
// behind is 1.2 units wider at any squeeze, and the gold face is moved left, so the rim shows
// mostly on the right.
void coinFace(const Pen& p, float squeeze) {
  part(p, [&](const Pen& q) {
    q.ellipse(12, 12, 9.5f * squeeze + 1.2f, 9.5f, Pal::BrownLight);
    q.ellipse(12 - 0.8f * squeeze, 12, 9.5f * squeeze, 9.5f, Pal::Gold);
    q.c.shade(ramp::Gold, p.depth());
    // On a narrow coin the inner ring would be too thin to read: at 0.4 it is 0.4 units wide at
    // the sides. Such coins show the plain face only.
    if (squeeze > 0.4f) {
      q.ellipse(12 - 0.8f * squeeze, 12, 6 * squeeze, 6, Pal::BrownLight);
      q.ellipse(12 - 0.8f * squeeze, 12, 5 * squeeze, 5, Pal::Gold);
      q.rect(12 - 0.8f * squeeze - 0.8f * squeeze, 9, std::max(1.0f, 1.6f * squeeze), 6,
             Pal::Yellow);
    }
  });
}

void coin(const Pen& p) { coinFace(p, 1); }

void goldBar(const Pen& p) {
  part(p, [&](const Pen& q) {
    q.polygon({{2, 19}, {6, 9}, {18, 9}, {22, 19}}, Pal::Gold);
    q.polygon({{6, 9}, {18, 9}, {16, 12}, {8, 12}}, Pal::Yellow);
    q.polygon({{16, 12}, {18, 9}, {22, 19}, {18, 19}}, Pal::BrownLight);
    q.stroke({7, 10.5f}, {10, 10.5f}, 1, Pal::White);
  });
}

void pip(const Pen& p) {
  part(p, [&](const Pen& q) {
    starShape(q, 12, 12.5f, 11, Pal::Gold);
    q.c.shade(ramp::Gold, p.depth());
  });
}

void arrow(const Pen& p, bool left) {
  part(p, [&](const Pen& q) {
    const float s = left ? -1.0f : 1.0f;
    // Mirrors about the grid's middle when pointing left, so both arrows share one outline: the
    // tip at x = 20 moves to 4.
    auto x = [&](float v) { return 12 + s * (v - 12); };
    q.polygon({{x(20), 12},
               {x(11), 3.5f},
               {x(11), 8.5f},
               {x(4), 8.5f},
               {x(4), 15.5f},
               {x(11), 15.5f},
               {x(11), 20.5f}},
              Pal::White);
  });
}

void jump(const Pen& p) {
  part(p, [](const Pen& q) {
    q.polygon(
        {{12, 2.5f}, {20.5f, 11}, {15.5f, 11}, {15.5f, 17}, {8.5f, 17}, {8.5f, 11}, {3.5f, 11}},
        Pal::White);
    q.rect(4, 19, 16, 2.5f, Pal::White);
  });
}

void attack(const Pen& p) {
  part(p, [](const Pen& q) { q.stroke({4, 21}, {15, 10}, 2.4f, Pal::BrownLight); });
  part(p, [](const Pen& q) {
    q.disc(16, 9, 3, Pal::PurpleLight);
    // Four rays leave the orb on the diagonals, at 45, 135, 225 and 315 degrees, narrowing
    // outwards.
    for (int k = 0; k < 4; ++k)
      q.taper({16, 9}, polar({16, 9}, 7.5f, k * 90.0f + 45), 2.2f, 0.6f, Pal::White);
  });
}

void beamSign(const Pen& p) {
  part(p, [](const Pen& q) {
    q.rect(1, 10, 16, 4, Pal::PurpleLight);
    q.rect(1, 11, 16, 2, Pal::White);
  });
  part(p, [&](const Pen& q) {
    starShape(q, 17, 12, 7, Pal::Gold);
    q.c.shade(ramp::Gold, p.depth());
  });
}

void doorShape(const Pen& q) {
  q.rect(5, 8, 14, 14, Pal::Brown);
  q.disc(12, 8.5f, 7, Pal::Brown);
  // The middle seam and the knob are added after the shading, which therefore follows the rim of
  // the plain door shape.
  q.c.shade(ramp::Brown, 1);
  q.rect(11.5f, 4, 1, 18, Pal::BrownDark);
  q.disc(15, 15, 1, Pal::Gold);
}

void door(const Pen& p) {
  part(p, [](const Pen& q) { doorShape(q); });
  part(p, [](const Pen& q) { q.polygon({{12, 0.5f}, {16.5f, 5}, {7.5f, 5}}, Pal::White); });
}

void home(const Pen& p) {
  part(p, [](const Pen& q) {
    q.polygon({{12, 3}, {22, 12}, {2, 12}}, Pal::White);
    q.rect(5, 11, 14, 10, Pal::White);
    q.rect(10, 14, 4, 7, Pal::Grey);
  });
}

void pauseSign(const Pen& p) {
  part(p, [](const Pen& q) {
    q.rect(6, 4, 4, 16, Pal::White);
    q.rect(14, 4, 4, 16, Pal::White);
  });
}

void exitSign(const Pen& p) {
  part(p, [](const Pen& q) {
    q.rect(3, 4, 10, 18, Pal::Brown);
    q.c.shade(ramp::Brown, 1);
    q.disc(10.5f, 13, 1, Pal::Gold);
  });
  part(p, [](const Pen& q) {
    q.polygon({{23, 13}, {17, 7.5f}, {17, 11}, {11, 11}, {11, 15}, {17, 15}, {17, 18.5f}},
              Pal::GreenLight);
  });
}

// Combined icons draw the base symbol first and the badge over it. There is no default, so a new
// Icon needs its own case here or it draws nothing.
void draw(Icon icon, const Pen& p) {
  switch (icon) {
    case Icon::Sword:
      return sword(p);
    case Icon::Heart:
      return heart(p);
    case Icon::HeartPlus:
      heart(p);
      return plusBadge(p);
    case Icon::HeartUp:
      heart(p);
      return upBadge(p);
    case Icon::Potion:
      return potion(p);
    case Icon::PotionPlus:
      potion(p);
      return plusBadge(p);
    case Icon::PotionUp:
      potion(p);
      return upBadge(p);
    case Icon::CoreCrystal:
      return coreCrystal(p);
    case Icon::CoreRepair:
      coreCrystal(p);
      return plusBadge(p);
    case Icon::Boot:
      return boot(p);
    case Icon::Star:
      return star(p);
    case Icon::Flame:
      return flame(p);
    case Icon::Snowflake:
      return snowflake(p);
    case Icon::Swirl:
      return swirl(p);
    case Icon::Fire1:
      return fire1(p);
    case Icon::Fire2:
      return fire2(p);
    case Icon::Ice1:
      return ice1(p);
    case Icon::Ice2:
      return ice2(p);
    case Icon::Wind1:
      return wind1(p);
    case Icon::Wind2:
      return wind2(p);
    case Icon::Firewall:
      return firewall(p);
    case Icon::Blizzard:
      return blizzard(p);
    case Icon::Tornado:
      return tornadoShape(p);
    case Icon::GemFire:
      return gem(p, ramp::Red);
    case Icon::GemIce:
      return gem(p, ramp::Ice);
    case Icon::GemWind:
      return gem(p, ramp::Wind);
    case Icon::Coin:
      return coin(p);
    case Icon::GoldBar:
      return goldBar(p);
    case Icon::Pip:
      return pip(p);
    case Icon::ArrowLeft:
      return arrow(p, true);
    case Icon::ArrowRight:
      return arrow(p, false);
    case Icon::Jump:
      return jump(p);
    case Icon::Attack:
      return attack(p);
    case Icon::Beam:
      return beamSign(p);
    case Icon::Door:
      return door(p);
    case Icon::Home:
      return home(p);
    case Icon::Pause:
      return pauseSign(p);
    case Icon::Exit:
      return exitSign(p);
  }
}

}  // namespace

void drawIcon(Canvas& c, Icon icon, int x, int y, int size) {
  // The size sets the scale, and through it the shading depth: 48 pixels give k = 2 and a depth of
  // 2.
  draw(icon, Pen{c, size / 24.0f, {float(x), float(y)}});
}

Canvas iconCanvas(Icon icon, int size) {
  Canvas c(size, size);
  drawIcon(c, icon, 0, 0, size);
  return c;
}

Canvas spinningCoin(int size, float turn) {
  Canvas c(size, size);
  // The width follows the cosine without its sign: 1 at turn 0, about 0.71 at 0.25, and back to 1
  // at turn 1. Edge on, at 0.5, it would reach 0, so 0.12 is kept to leave a thin coin visible.
  coinFace(Pen{c, size / 24.0f, {0, 0}}, std::max(0.12f, std::fabs(std::cos(turn * 3.14159265f))));
  return c;
}

}  // namespace art
