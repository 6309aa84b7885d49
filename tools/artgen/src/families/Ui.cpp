// Screens and HUD: the title logo, hero portraits (the knight and the rogue can be shown but not
// chosen, hence the greyed copies), bars, nine-slice panels, HUD icons, the on-screen control
// buttons with pressed and disabled looks, and the shop icons.
#include <string>

#include "../FigureKit.h"
#include "../Icons.h"
#include "../PixelFont.h"
#include "Families.h"

namespace art {
namespace {

const Pivot kCentre{0.5f, 0.5f};

// --- logo ------------------------------------------------------------------------------

Canvas logo() {
  constexpr int w = 240, h = 64, scale = 4, x0 = 14, y0 = 14;
  const std::string title = "SPELLWARD";
  // The letters get a canvas of their own, so filled() can tell a letter pixel from the background
  // in the shading below.
  Canvas letters(w, h);
  PixelFont::draw(letters, x0, y0, title, Pal::Gold, scale);
  // Gold lit from above: a bright band over the top, a dark one under the bottom.
  const int glyphH = PixelFont::kGlyphH * scale;
  for (int y = y0; y < y0 + glyphH; ++y)
    for (int x = 0; x < w; ++x) {
      if (!letters.filled(x, y)) continue;
      const int row = y - y0;
      // The order of the tests decides. A pixel with nothing above it turns white, including
      // ledges inside a letter; the upper 35 per cent turns yellow, and after that the lowest
      // quarter and undersides turn brown. What is left stays gold. Recolouring never empties a
      // pixel, so the neighbour tests stay true during the loop.
      if (!letters.filled(x, y - 1))
        letters.put(x, y, Pal::White);
      else if (row < glyphH * 0.35f)
        letters.put(x, y, Pal::Yellow);
      else if (row > glyphH * 0.75f || !letters.filled(x, y + 1))
        letters.put(x, y, Pal::BrownLight);
    }
  // Has to wait until the shading is done: with an outline in place, the top pixels would have a
  // filled neighbour above and lose their white edge.
  letters.outline(Pal::Outline, true);
  Canvas c(w, h);
  // Copied from the outlined letters, so the shadow is as wide as they are. It is painted in one
  // colour and placed first, and the letters then cover all but the part that sticks out 2 px
  // right and 4 px down.
  Canvas shadow = shifted(letters, 2, 4);
  shadow.map([](Pal) { return Pal::PurpleDark; });
  shadow.outline(Pal::Outline);
  c.blit(shadow, 0, 0);
  c.blit(letters, 0, 0);
  c.layer(
      [&](Canvas& l) {
        l.sparkle(x0 + 2, y0 - 3, 3, Pal::White);
        l.sparkle(w - x0 - 6, y0 + glyphH - 2, 2, Pal::White);
        l.sparkle(x0 + 104, y0 - 5, 2, Pal::Yellow);
      },
      Pal::None);
  return c;
}

// --- portraits -------------------------------------------------------------------------

constexpr int kPortrait = 64;

/// A bust on a framed plate; the bust is drawn 32 px and shown at twice the size, like the
/// sprites it stands for.
Canvas plate(const Canvas& bust32) {
  // `bust32` has to be 32 by 32, since doubling it must fill the 64 px plate. The gold starts one
  // pixel in, which leaves room for the outline added at the end.
  Canvas c(kPortrait, kPortrait);
  c.roundRect(1, 1, 62, 62, 8, Pal::Gold);
  // Serves as a mask only, so its white never shows. It begins 3 px inside the gold, and that is
  // the width of the frame that stays visible.
  Canvas window(kPortrait, kPortrait);  // the plate's inside: what may show the bust
  window.roundRect(4, 4, 56, 56, 6, Pal::White);
  Canvas ground(kPortrait, kPortrait);
  ground.rect(0, 0, kPortrait, kPortrait, Pal::RobeDark);
  ground.dither(0, 34, kPortrait, 30, Pal::RobeDark, Pal::Robe, 0.3f);
  const Canvas big = bust32.scaled(2);
  // Inside the window a pixel comes from the bust where it is filled and otherwise from the
  // dithered ground, which covers the whole canvas and so leaves no holes. Parts of the bust
  // beyond the window are cut off.
  for (int y = 0; y < kPortrait; ++y)
    for (int x = 0; x < kPortrait; ++x)
      if (window.filled(x, y)) c.put(x, y, big.filled(x, y) ? big.at(x, y) : ground.at(x, y));
  c.outline(Pal::Outline);
  return c;
}

// Built from back to front, so the helm overlaps both the plume and the shoulders. The shoulder
// shape reaches past row 31, the last of the canvas, so the bust runs off the lower edge.
Canvas knightBust() {
  Canvas c(32, 32);
  c.layer([](Canvas& l) {  // blue plume
    l.polygon({{15, 5}, {21, 1}, {27, 3}, {22, 7}}, Pal::Robe);
    l.shade(ramp::Robe);
  });
  c.layer([](Canvas& l) {  // shoulders in a blue tabard over mail
    l.roundRect(4, 24, 24, 10, 4, Pal::Grey);
    l.rect(11, 24, 10, 8, Pal::Robe);
    l.shade(ramp::Grey, 2);
    l.shade(ramp::Robe);
  });
  c.layer([](Canvas& l) {  // great helm with a visor slit and breaths
    l.roundRect(9, 6, 15, 19, 5, Pal::GreyLight);
    l.shade(Ramp{Pal::Grey, Pal::GreyLight, Pal::White}, 2);
    // The slit and the breaths follow the shading so that they keep their flat colours.
    l.rect(13, 13, 11, 2, Pal::Outline);
    l.rect(18, 17, 1, 3, Pal::GreyDark);
    l.rect(20, 17, 1, 3, Pal::GreyDark);
    l.rect(16, 6, 1, 7, Pal::Grey);
  });
  return c;
}

Canvas rogueBust() {
  Canvas c(32, 32);
  c.layer([](Canvas& l) {  // cloak over the shoulders
    l.roundRect(3, 23, 26, 11, 5, Pal::GreenDark);
    l.shade(Ramp{Pal::Outline, Pal::GreenDark, Pal::Green}, 2);
  });
  c.layer([](Canvas& l) {  // deep hood, face in shadow, a mask over the mouth
    l.polygon({{8, 26}, {8, 12}, {13, 4}, {19, 3}, {25, 9}, {25, 26}}, Pal::GreenDark);
    l.shade(Ramp{Pal::Outline, Pal::GreenDark, Pal::Green}, 2);
    // Face, mask and eyes come after the hood is shaded and stay flat. The face covers rows 10 to
    // 22, the mask takes 17 and below, and the eyes on row 14 remain in the open strip.
    l.roundRect(12, 10, 11, 13, 4, Pal::SkinDark);
    l.rect(12, 17, 11, 6, Pal::Deep);
    l.rect(18, 14, 2, 1, Pal::Yellow);
    l.rect(14, 14, 2, 1, Pal::Yellow);
  });
  return c;
}

// --- bars and panels ---------------------------------------------------------------------

Canvas barFrame(int w, int h) {
  Canvas c(w, h);
  c.roundRect(0, 0, w, h, h / 2, Pal::Outline);
  c.roundRect(1, 1, w - 2, h - 2, (h - 2) / 2, Pal::GreyDark);
  c.roundRect(2, 2, w - 4, h - 4, (h - 4) / 2, Pal::Deep);
  return c;
}

/// A fill strip: light top, dark bottom, with a gloss line.
Canvas barFill(int w, int h, Ramp r) {
  Canvas c(w, h);
  c.roundRect(0, 0, w, h, h / 2, r.mid);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      // Skips the empty corners, so the bands follow the rounded ends. With h = 12 rows 0 to 3 are
      // light and 9 to 11 dark; with h = 4 only row 0 is light and row 3 dark. The max keeps one
      // dark row even when h / 4 comes to 0.
      if (!c.filled(x, y)) continue;
      if (y < h / 3)
        c.put(x, y, r.light);
      else if (y >= h - std::max(1, h / 4))
        c.put(x, y, r.dark);
    }
    // Only strips of 8 px or more have room for a gloss. At 124 by 12 it runs from x = 7 to 111,
    // so it keeps clear of both round ends and stops earlier on the right.
    if (h >= 8 && c.filled(x, 1) && x > h / 2 && x < w - h) c.put(x, 1, Pal::White);
  }
  return c;
}

/// A nine-slice panel: flat middle, detail only in the corners.
Canvas panel(bool dark) {
  // The nested boxes give a line of outline, three pixels of rim, another line of outline and then
  // the body. Between the corners each column is the same as the next, so the middle can be
  // stretched without showing a seam.
  constexpr int s = 48;
  Canvas c(s, s);
  const Pal rim = dark ? Pal::GreyDark : Pal::BrownLight, body = dark ? Pal::Deep : Pal::SkinLight;
  c.roundRect(0, 0, s, s, 8, Pal::Outline);
  c.roundRect(1, 1, s - 2, s - 2, 7, rim);
  c.roundRect(4, 4, s - 8, s - 8, 5, Pal::Outline);
  c.roundRect(5, 5, s - 10, s - 10, 4, body);
  for (int x = 6; x < s - 6; ++x) c.put(x, 2, lighter(rim));     // lit top edge
  for (int x = 6; x < s - 6; ++x) c.put(x, s - 3, darker(rim));  // shaded bottom edge
  for (int x = 8; x < s - 8; ++x) c.put(x, 5, dark ? Pal::Outline : Pal::Skin);  // inner shadow
  // The positions 4 and 42 with a 2 px rivet leave 4 px on either side, so the four corners mirror
  // each other.
  for (int cx : {4, s - 6})
    for (int cy : {4, s - 6}) c.rect(cx, cy, 2, 2, Pal::Gold);  // rivets
  return c;
}

enum class Look { Normal, Pressed, Disabled };

// The result becomes the end of an animation name, as in "jump_pressed". Any value other than the
// first two gives "disabled", so a new look needs its own case here.
const char* lookName(Look l) {
  return l == Look::Normal ? "normal" : (l == Look::Pressed ? "pressed" : "disabled");
}

Canvas plainButton(Look look) {
  constexpr int w = 48, h = 24;
  Canvas c(w, h);
  const Ramp r = look == Look::Disabled ? ramp::Grey : ramp::Robe;
  c.roundRect(0, 0, w, h, 6, Pal::Outline);
  c.roundRect(1, 1, w - 2, h - 2, 5, look == Look::Pressed ? r.dark : r.mid);
  // A pressed face is dark, with its lighter line on row 2 + 1 = 3; otherwise a light line sits on
  // row 1 and two dark rows lie at the bottom. The line moving down and the lost lower edge make
  // the button look pushed in.
  const int top = look == Look::Pressed ? 2 : 1;
  for (int x = 4; x < w - 4; ++x) {
    c.put(x, top + (look == Look::Pressed ? 1 : 0), look == Look::Pressed ? r.mid : r.light);
    // The comma joins both puts into one statement, so the `if` governs the two of them.
    if (look != Look::Pressed) c.put(x, h - 3, r.dark), c.put(x, h - 2, r.dark);
  }
  return c;
}

Canvas slot() {
  Canvas c(32, 32);
  c.roundRect(0, 0, 32, 32, 5, Pal::Outline);
  c.roundRect(1, 1, 30, 30, 4, Pal::GreyDark);
  c.roundRect(2, 2, 28, 28, 3, Pal::Deep);
  // A dark row just inside the top edge makes the slot look sunken.
  for (int x = 4; x < 28; ++x) c.put(x, 2, Pal::Outline);
  return c;
}

Canvas pointer(bool left) {
  Canvas c(16, 16);
  c.layer([&](Canvas& l) {
    l.polygon({{1, 8}, {12, 1}, {12, 15}}, Pal::Red);
    l.shade(ramp::Red);
    // Mirrored after shading, so the two pointers are exact mirror images, light and shadow
    // included.
    if (!left) l.mirrorX();
  });
  return c;
}

Sheet uiSheet() {
  Sheet s("ui");
  s.anim("logo", 1, 240, 64, kCentre, [](int) { return logo(); });
  // Pairs a name with the function that draws the bust, so one loop can make the coloured and the
  // grey portrait of each hero.
  struct Hero {
    const char* name;
    Canvas (*bust)();
  };
  for (const Hero& h :
       {Hero{"mage", mageBust}, Hero{"knight", knightBust}, Hero{"rogue", rogueBust}}) {
    // Copied out so that the lambdas hold the function pointer itself and not a reference to h,
    // which belongs to a list that is gone after the loop.
    auto bust = h.bust;
    s.anim(std::string("portrait_") + h.name, 1, kPortrait, kPortrait, kCentre,
           [bust](int) { return plate(bust()); });
    s.anim(std::string("portrait_") + h.name + "_grey", 1, kPortrait, kPortrait, kCentre,
           [bust](int) { return faded(greyed(plate(bust())), 0.85f); });
  }
  // The remaining pieces are single frames whose drawings ignore the frame index. As with the
  // spells, the size given to anim has to agree with the one passed to the drawing function.
  s.anim("bar_frame", 1, 128, 16, kCentre, [](int) { return barFrame(128, 16); });
  s.anim("bar_fill_health", 1, 124, 12, kCentre, [](int) { return barFill(124, 12, ramp::Red); });
  s.anim("bar_fill_mana", 1, 124, 12, kCentre, [](int) { return barFill(124, 12, ramp::Robe); });
  s.anim("bar_fill_core", 1, 124, 12, kCentre, [](int) { return barFill(124, 12, ramp::Gold); });
  s.anim("bar_small_frame", 1, 34, 6, kCentre, [](int) { return barFrame(34, 6); });
  s.anim("bar_small_fill_health", 1, 32, 4, kCentre, [](int) { return barFill(32, 4, ramp::Red); });
  s.anim("bar_small_fill_mana", 1, 32, 4, kCentre, [](int) { return barFill(32, 4, ramp::Robe); });
  s.anim("panel_dark", 1, 48, 48, kCentre, [](int) { return panel(true); });
  s.anim("panel_light", 1, 48, 48, kCentre, [](int) { return panel(false); });
  for (Look l : {Look::Normal, Look::Pressed, Look::Disabled})
    s.anim(std::string("button_plain_") + lookName(l), 1, 48, 24, kCentre,
           [l](int) { return plainButton(l); });
  s.anim("slot", 1, 32, 32, kCentre, [](int) { return slot(); });
  s.anim("pointer_left", 1, 16, 16, kCentre, [](int) { return pointer(true); });
  s.anim("pointer_right", 1, 16, 16, kCentre, [](int) { return pointer(false); });
  return s;
}

// --- HUD, buttons, shop ------------------------------------------------------------------

struct Named {
  const char* name;
  Icon icon;
  int size;
};

// Turns a table into a sheet with one single-frame animation per row. Icon and size are copied
// first, so the lambda does not depend on the list, which lives only as long as the call.
Sheet iconSheet(const char* name, std::initializer_list<Named> icons) {
  Sheet s(name);
  for (const Named& n : icons) {
    const Icon icon = n.icon;
    const int size = n.size;
    s.anim(n.name, 1, size, size, kCentre, [icon, size](int) { return iconCanvas(icon, size); });
  }
  return s;
}

// Spell icons are 24 px and the small counters and symbols 16. The shop asks for some of the same
// icons at 32, so a change to a shared drawing shows in both sheets.
Sheet hudSheet() {
  return iconSheet("hud", {{"fire1", Icon::Fire1, 24},
                           {"fire2", Icon::Fire2, 24},
                           {"ice1", Icon::Ice1, 24},
                           {"ice2", Icon::Ice2, 24},
                           {"wind1", Icon::Wind1, 24},
                           {"wind2", Icon::Wind2, 24},
                           {"area_fire", Icon::Firewall, 24},
                           {"area_ice", Icon::Blizzard, 24},
                           {"area_wind", Icon::Tornado, 24},
                           {"charge_pip", Icon::Pip, 16},
                           {"coin", Icon::Coin, 16},
                           {"health", Icon::Heart, 16},
                           {"mana", Icon::Potion, 16},
                           {"core", Icon::CoreCrystal, 16}});
}

Sheet shopSheet() {
  return iconSheet("shop", {{"health_up", Icon::HeartUp, 32},
                            {"hp_regen", Icon::HeartPlus, 32},
                            {"mana_up", Icon::PotionUp, 32},
                            {"mp_regen", Icon::PotionPlus, 32},
                            {"power", Icon::Sword, 32},
                            {"speed", Icon::Boot, 32},
                            {"core_repair", Icon::CoreRepair, 32},
                            {"fire", Icon::Fire1, 32},
                            {"ice", Icon::Ice1, 32},
                            {"wind", Icon::Wind1, 32},
                            {"area_fire", Icon::Firewall, 32},
                            {"area_ice", Icon::Blizzard, 32},
                            {"area_wind", Icon::Tornado, 32},
                            {"final", Icon::Star, 32},
                            {"exit", Icon::Exit, 32}});
}

// controlButton places its discs and glyph with fixed numbers based on this size: 48 is its half,
// and a 48 px glyph at 24 is centred because 24 + 48 + 24 = 96. Changing only this constant would
// push them off centre.
constexpr int kButton = 96;

/// A round control button: a steel rim around a coloured face with a white glyph. Pressed:
/// the face sinks (light from below, glyph lower); disabled: colourless and dim.
Canvas controlButton(Icon glyph, Ramp face, Look look) {
  Canvas c(kButton, kButton);
  const bool down = look == Look::Pressed;
  // A Ramp runs from dark to light. Giving it the other way round puts the light where the shadow
  // was, which is how the pressed rim and face appear lit from below.
  const Ramp rim = down ? Ramp{Pal::GreyLight, Pal::Grey, Pal::GreyDark} : ramp::Grey;
  const Ramp f = down ? Ramp{face.light, face.mid, face.dark} : face;
  // Rim and face are separate layers so that each is shaded with its own ramp. Radii of 45 and 38
  // leave a 7 px ring of steel around the face.
  c.layer([&](Canvas& l) {
    l.disc(48, 48, 45, rim.mid);
    l.shade(rim, 3);
  });
  c.layer([&](Canvas& l) {
    l.disc(48, 48, 38, f.mid);
    l.shade(f, 4);
  });
  const int drop = down ? 3 : 0;
  c.layer([&](Canvas& l) { drawIcon(l, glyph, 24, 24 + drop, 48); }, Pal::None);
  // Works on the finished button, so rim, face and glyph all lose their colour together. The
  // second map then takes down the white that is left, and the fade comes last.
  if (look == Look::Disabled) {
    c.map(greyOf);
    c.map([](Pal p) { return p == Pal::White ? Pal::Grey : p; });
    c.fade(0.7f);
  }
  return c;
}

// Makes 33 animations, 11 controls in 3 looks each, named after the control and the look. The
// ramps are listed from dark to light, the order controlButton relies on when it swaps their ends.
Sheet buttonSheet() {
  constexpr Ramp blue{Pal::Outline, Pal::RobeDark, Pal::Robe};
  constexpr Ramp red{Pal::Outline, Pal::RedDark, Pal::Red};
  constexpr Ramp ice{Pal::RobeDark, Pal::IceDark, Pal::Ice};
  constexpr Ramp green{Pal::Outline, Pal::GreenDark, Pal::Green};
  constexpr Ramp purple{Pal::Outline, Pal::PurpleDark, Pal::Purple};
  struct Control {
    const char* name;
    Icon glyph;
    Ramp face;
  };
  static constexpr Control controls[] = {
      {"left", Icon::ArrowLeft, blue},   {"right", Icon::ArrowRight, blue},
      {"jump", Icon::Jump, blue},        {"attack", Icon::Attack, blue},
      {"area_fire", Icon::Flame, red},   {"area_ice", Icon::Snowflake, ice},
      {"area_wind", Icon::Swirl, green}, {"final", Icon::Beam, purple},
      {"door", Icon::Door, blue},        {"pause", Icon::Pause, blue},
      {"home", Icon::Home, blue},
  };
  Sheet s("buttons");
  for (const Control& k : controls)
    for (Look l : {Look::Normal, Look::Pressed, Look::Disabled}) {
      // Local copies again, so each lambda owns its glyph and colours.
      const Icon glyph = k.glyph;
      const Ramp face = k.face;
      s.anim(std::string(k.name) + "_" + lookName(l), 1, kButton, kButton, kCentre,
             [glyph, face, l](int) { return controlButton(glyph, face, l); });
    }
  return s;
}

}  // namespace

// Returns four sheets in a fixed order: ui, hud, buttons and shop.
std::vector<Sheet> uiSheets() {
  std::vector<Sheet> out;
  out.push_back(uiSheet());
  out.push_back(hudSheet());
  out.push_back(buttonSheet());
  out.push_back(shopSheet());
  return out;
}

}  // namespace art
