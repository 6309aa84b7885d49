/*
 * Keeps one fixed table with the colour, name and lighter and darker neighbour of each palette
 * entry, and answers the lookups from it. The enum value of an entry is its row number, so a
 * lookup is a single index, and a compile-time check holds table and enum in step. Only greyOf()
 * computes something, comparing brightness with the neutral entries.
 */
#include "Palette.h"

#include <cstdlib>

namespace art {
namespace {

// One row of the table. The neighbours are chosen by hand and are not inverses: lighter of
// SkinLight is White, but darker of White is GreyLight. The chains end in entries that point to
// themselves, White at the top and Outline at the bottom.
struct Entry {
  Pal pal;
  std::string_view name;
  Rgb rgb;
  Pal lighter, darker;
};

// Cool dark outline, warm lights: every material ramp steps in hue a little as well as in value,
// so the shades stay apart even on small sprites.
constexpr std::array<Entry, kPaletteSize> kEntries{{
    {Pal::None, "none", {0, 0, 0}, Pal::None, Pal::None},
    {Pal::Outline, "outline", {0x1c, 0x16, 0x26}, Pal::Deep, Pal::Outline},
    {Pal::Deep, "deep", {0x2e, 0x2a, 0x3e}, Pal::GreyDark, Pal::Outline},
    {Pal::GreyDark, "grey_dark", {0x4c, 0x4c, 0x60}, Pal::Grey, Pal::Deep},
    {Pal::Grey, "grey", {0x7e, 0x80, 0x94}, Pal::GreyLight, Pal::GreyDark},
    {Pal::GreyLight, "grey_light", {0xb6, 0xb8, 0xc6}, Pal::White, Pal::Grey},
    {Pal::White, "white", {0xf2, 0xf2, 0xea}, Pal::White, Pal::GreyLight},
    {Pal::SkinDark, "skin_dark", {0xb0, 0x6a, 0x4a}, Pal::Skin, Pal::BrownDark},
    {Pal::Skin, "skin", {0xe4, 0x9c, 0x74}, Pal::SkinLight, Pal::SkinDark},
    {Pal::SkinLight, "skin_light", {0xf8, 0xcc, 0xa4}, Pal::White, Pal::Skin},
    {Pal::RobeDark, "robe_dark", {0x26, 0x2a, 0x7a}, Pal::Robe, Pal::Outline},
    {Pal::Robe, "robe", {0x3a, 0x52, 0xc4}, Pal::RobeLight, Pal::RobeDark},
    {Pal::RobeLight, "robe_light", {0x6c, 0x8c, 0xf0}, Pal::Sky, Pal::Robe},
    {Pal::PurpleDark, "purple_dark", {0x4a, 0x24, 0x70}, Pal::Purple, Pal::Outline},
    {Pal::Purple, "purple", {0x7c, 0x3c, 0xb0}, Pal::PurpleLight, Pal::PurpleDark},
    {Pal::PurpleLight, "purple_light", {0xb4, 0x74, 0xe4}, Pal::White, Pal::Purple},
    {Pal::GreenDark, "green_dark", {0x2c, 0x62, 0x30}, Pal::Green, Pal::Outline},
    {Pal::Green, "green", {0x4e, 0xa2, 0x3a}, Pal::GreenLight, Pal::GreenDark},
    {Pal::GreenLight, "green_light", {0x9e, 0xde, 0x5c}, Pal::White, Pal::Green},
    {Pal::RedDark, "red_dark", {0x76, 0x18, 0x26}, Pal::Red, Pal::Outline},
    {Pal::Red, "red", {0xcc, 0x2c, 0x2c}, Pal::RedLight, Pal::RedDark},
    {Pal::RedLight, "red_light", {0xff, 0x6c, 0x54}, Pal::White, Pal::Red},
    {Pal::OrcDark, "orc_dark", {0x46, 0x58, 0x3a}, Pal::Orc, Pal::Outline},
    {Pal::Orc, "orc", {0x6f, 0x8a, 0x56}, Pal::OrcLight, Pal::OrcDark},
    {Pal::OrcLight, "orc_light", {0xa4, 0xba, 0x7c}, Pal::White, Pal::Orc},
    {Pal::BrownDark, "brown_dark", {0x4a, 0x2c, 0x1c}, Pal::Brown, Pal::Outline},
    {Pal::Brown, "brown", {0x7c, 0x4e, 0x2c}, Pal::BrownLight, Pal::BrownDark},
    {Pal::BrownLight, "brown_light", {0xb4, 0x7e, 0x44}, Pal::SkinLight, Pal::Brown},
    {Pal::Orange, "orange", {0xf6, 0x8c, 0x22}, Pal::Yellow, Pal::Red},
    {Pal::Yellow, "yellow", {0xff, 0xe2, 0x54}, Pal::White, Pal::Gold},
    {Pal::Gold, "gold", {0xee, 0xb0, 0x24}, Pal::Yellow, Pal::BrownLight},
    {Pal::IceDark, "ice_dark", {0x2a, 0x78, 0xbc}, Pal::Ice, Pal::RobeDark},
    {Pal::Ice, "ice", {0x62, 0xc6, 0xf0}, Pal::IceLight, Pal::IceDark},
    {Pal::IceLight, "ice_light", {0xc8, 0xf4, 0xff}, Pal::White, Pal::Ice},
    {Pal::Wind, "wind", {0x9a, 0xe2, 0xb0}, Pal::White, Pal::Green},
    {Pal::Sky, "sky", {0x94, 0xc8, 0xf4}, Pal::IceLight, Pal::RobeLight},
}};

// A row left out at the end is value-initialised to Pal::None, which is 0, so it fails here too
// and not only a swapped pair.
constexpr bool entriesInOrder() {
  for (int i = 0; i < kPaletteSize; ++i)
    if (static_cast<int>(kEntries[i].pal) != i) return false;
  return true;
}
static_assert(entriesInOrder(), "palette table must list the entries in enum order");

// The remainder keeps the index inside the table: Pal::Count, which is 36, wraps to row 0 and
// reads as None.
const Entry& entry(Pal p) { return kEntries[static_cast<int>(p) % kPaletteSize]; }

// Weighted brightness in whole numbers, 0 to 255. Red (204, 44, 44) gives 91840 / 1000 = 91.
int luma(Rgb c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

}  // namespace

Rgb rgb(Pal p) { return entry(p).rgb; }
std::string_view paletteName(Pal p) { return entry(p).name; }
Pal lighter(Pal p) { return entry(p).lighter; }
Pal darker(Pal p) { return entry(p).darker; }

// Picks the neutral entry whose luma is nearest. Red has 91, GreyDark 78 and Grey 129, so the
// distances 13 and 38 make it GreyDark. None returns early, or a transparent pixel would turn into
// visible Outline.
Pal greyOf(Pal p) {
  if (p == Pal::None) return p;
  static constexpr Pal greys[] = {Pal::Outline, Pal::Deep,      Pal::GreyDark,
                                  Pal::Grey,    Pal::GreyLight, Pal::White};
  const int y = luma(rgb(p));
  Pal best = greys[0];
  int bestDist = 1 << 20;
  for (Pal g : greys) {
    const int d = std::abs(luma(rgb(g)) - y);
    // The strict comparison lets the earlier, darker grey win a tie.
    if (d < bestDist) bestDist = d, best = g;
  }
  return best;
}

}  // namespace art
