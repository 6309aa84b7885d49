#pragma once
// The one palette every sprite of the game is drawn with: a dark outline, neutral greys and
// two or three shades of each material. Pictures store palette entries, never free colours.
#include <array>
#include <cstdint>
#include <string_view>

namespace art {

enum class Pal : std::uint8_t {
  None,  // transparent
  Outline,
  Deep,
  GreyDark,
  Grey,
  GreyLight,
  White,
  SkinDark,
  Skin,
  SkinLight,
  RobeDark,
  Robe,
  RobeLight,
  PurpleDark,
  Purple,
  PurpleLight,
  GreenDark,
  Green,
  GreenLight,
  RedDark,
  Red,
  RedLight,
  OrcDark,
  Orc,
  OrcLight,
  BrownDark,
  Brown,
  BrownLight,
  Orange,
  Yellow,
  Gold,
  IceDark,
  Ice,
  IceLight,
  Wind,
  Sky,
  Count
};

constexpr int kPaletteSize = static_cast<int>(Pal::Count);

struct Rgb {
  std::uint8_t r, g, b;
};

/// Three shades of one material, lit from the top left.
struct Ramp {
  Pal dark, mid, light;
};

namespace ramp {
inline constexpr Ramp Grey{Pal::GreyDark, Pal::Grey, Pal::GreyLight};
inline constexpr Ramp Stone{Pal::GreyDark, Pal::Grey, Pal::GreyLight};
inline constexpr Ramp Steel{Pal::Deep, Pal::GreyDark, Pal::Grey};
inline constexpr Ramp Skin{Pal::SkinDark, Pal::Skin, Pal::SkinLight};
inline constexpr Ramp Robe{Pal::RobeDark, Pal::Robe, Pal::RobeLight};
inline constexpr Ramp Purple{Pal::PurpleDark, Pal::Purple, Pal::PurpleLight};
inline constexpr Ramp Green{Pal::GreenDark, Pal::Green, Pal::GreenLight};
inline constexpr Ramp Red{Pal::RedDark, Pal::Red, Pal::RedLight};
inline constexpr Ramp Orc{Pal::OrcDark, Pal::Orc, Pal::OrcLight};
inline constexpr Ramp Brown{Pal::BrownDark, Pal::Brown, Pal::BrownLight};
inline constexpr Ramp Fire{Pal::Red, Pal::Orange, Pal::Yellow};
inline constexpr Ramp Gold{Pal::BrownLight, Pal::Gold, Pal::Yellow};
inline constexpr Ramp Ice{Pal::IceDark, Pal::Ice, Pal::IceLight};
inline constexpr Ramp Wind{Pal::Green, Pal::Wind, Pal::White};
inline constexpr Ramp Bone{Pal::GreyLight, Pal::White, Pal::White};
}  // namespace ramp

/// The colour of an entry (None is black; its alpha is what hides it).
Rgb rgb(Pal p);
/// Name of an entry as written in the README ("robe_light").
std::string_view paletteName(Pal p);
/// One shade lighter along the entry's material (highlights, hit flashes).
Pal lighter(Pal p);
/// One shade darker along the entry's material (shadows, night versions).
Pal darker(Pal p);
/// The grey of about the same brightness (disabled buttons, locked heroes).
Pal greyOf(Pal p);

}  // namespace art
