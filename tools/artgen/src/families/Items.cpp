// Pickups lying in the world (coin, gold bar, element gems, the eleven upgrade items), the
// warning marks over monsters' heads and the dust puff. Pivots are centres.
#include "../FigureKit.h"
#include "../Icons.h"
#include "../PixelFont.h"
#include "Families.h"

namespace art {
namespace {

const Pivot kCentre{0.5f, 0.5f};

/// A resting pickup and the same with a glint: the second frame tells "take me".
Canvas glinting(Icon icon, int size, int i) {
  Canvas c = iconCanvas(icon, size);
  if (i == 1)
    c.layer(
        [&](Canvas& l) {
          const Box b = c.bounds();
          l.sparkle(b.x + b.w - 4, b.y + 3, 2, Pal::White);
        },
        Pal::None);
  return c;
}

struct Upgrade {
  const char* name;
  Icon icon;
};

// One per upgrade pickup of the test room.
constexpr Upgrade kUpgrades[] = {
    {"power", Icon::Sword},         {"hp", Icon::Heart},
    {"hp_regen", Icon::HeartPlus},  {"mp", Icon::Potion},
    {"mp_regen", Icon::PotionPlus}, {"core", Icon::CoreCrystal},
    {"speed", Icon::Boot},          {"final", Icon::Star},
    {"fire_area", Icon::Flame},     {"ice_area", Icon::Snowflake},
    {"wind_area", Icon::Swirl},
};

Sheet itemsSheet() {
  Sheet s("items");
  s.anim("coin", 4, 16, 16, kCentre, [](int i) { return spinningCoin(16, i / 4.0f); });
  s.anim("gold_bar", 2, 24, 16, kCentre, [](int i) {
    Canvas c(24, 16);
    c.blit(glinting(Icon::GoldBar, 24, i), 0, -5);
    return c;
  });
  s.anim("gem_fire", 2, 20, 20, kCentre, [](int i) { return glinting(Icon::GemFire, 20, i); });
  s.anim("gem_ice", 2, 20, 20, kCentre, [](int i) { return glinting(Icon::GemIce, 20, i); });
  s.anim("gem_wind", 2, 20, 20, kCentre, [](int i) { return glinting(Icon::GemWind, 20, i); });
  for (const Upgrade& u : kUpgrades) {
    const Icon icon = u.icon;
    s.anim(u.name, 2, 24, 24, kCentre, [icon](int i) { return glinting(icon, 24, i); });
  }
  return s;
}

/// A sign in a small speech bubble: "!" alert, "?" search. Frame 1 pops a pixel larger.
Canvas mark(char sign, Pal ink, int i) {
  Canvas c(16, 24);
  const int grow = i == 1 ? 1 : 0;
  c.layer([&](Canvas& l) {
    l.ellipse(8, 9, 6.5f + grow, 8.0f + grow, Pal::White);
    l.polygon({{5, 15}, {8, 22}, {10, 15}}, Pal::White);
  });
  c.layer(
      [&](Canvas& l) {
        const char text[2] = {sign, 0};
        PixelFont::draw(l, 6, 5, text, ink, 1);
        PixelFont::draw(l, 5, 5, text, ink, 1);
      },
      Pal::None);
  return c;
}

Sheet marksSheet() {
  Sheet s("marks");
  s.anim("alert", 2, 16, 24, kCentre, [](int i) { return mark('!', Pal::Red, i); });
  s.anim("search", 2, 16, 24, kCentre, [](int i) { return mark('?', Pal::RobeDark, i); });
  return s;
}

Canvas puff(int i) {
  Canvas c(16, 16);
  const float r = 2.5f + i * 1.2f;
  c.layer(
      [&](Canvas& l) {
        l.disc(8 - r * 0.6f, 11 - i * 0.5f, r * 0.8f, Pal::GreyLight);
        l.disc(8 + r * 0.6f, 11 - i * 0.5f, r * 0.7f, Pal::GreyLight);
        l.disc(8, 9.5f - i, r, Pal::White);
        l.shade(Ramp{Pal::GreyLight, Pal::White, Pal::White});
      },
      Pal::Grey);
  return faded(c, 1.0f - i * 0.22f);
}

Sheet dustSheet() {
  Sheet s("dust");
  s.anim("puff", 4, 16, 16, {0.5f, 0.25f}, puff);
  return s;
}

}  // namespace

std::vector<Sheet> itemSheets() {
  std::vector<Sheet> out;
  out.push_back(itemsSheet());
  out.push_back(marksSheet());
  out.push_back(dustSheet());
  return out;
}

}  // namespace art
