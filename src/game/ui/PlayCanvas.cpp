/*
 * Lists the play canvas's elements and checks that its layout fits the positions the header fixes.
 * CheckPlayCanvas goes from coarse to fine: the number of images, the Victory, each group's
 * contents, the shop's buttons and numbers, then the canvas texts and the controls' sizes. It
 * returns the first message it gets. The order matters, because later checks index lists whose
 * length only the earlier ones have proved.
 */
#include "game/ui/PlayCanvas.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/core/Scene.h"
#include "engine/ui/UiRect.h"
#include "game/ui/Victory.h"

namespace game {

std::vector<eng::UiImage*> Images(const eng::Object& o) { return o.getAllBeneath<eng::UiImage>(); }
std::vector<eng::UiText*> Texts(const eng::Object& o) { return o.getAllBeneath<eng::UiText>(); }
std::vector<eng::UiButton*> Buttons(const eng::Object& o) {
  return o.getAllBeneath<eng::UiButton>();
}

eng::Object* FindPlayCanvas(const eng::Scene& scene) {
  static const eng::KeptName kName{kPlayCanvasName};
  return scene.find(kName);
}

std::string CheckButtonSizes(const std::vector<eng::UiButton*>& buttons, const char* role) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const eng::Object& o = buttons[i]->object();
    const eng::UiRect* rect = o.get<eng::UiRect>();
    const float w = rect ? rect->width() : 0, h = rect ? rect->height() : 0;
    // Both sides must reach the minimum: 24 by 24 passes, 40 by 20 does not. A button without a
    // UiRect counts as 0 by 0 and so fails too.
    if (w >= kMinButtonSide && h >= kMinButtonSide) continue;
    char size[64];
    std::snprintf(size, sizeof size, "%gx%g", static_cast<double>(w), static_cast<double>(h));
    const std::string side = std::to_string(static_cast<int>(kMinButtonSide));
    return std::string(role) + " " + std::to_string(i) + " (object '" + o.name() + "') at least " +
           side + "x" + side + " canvas units to be hit, but it is " +
           (rect ? std::string(size) : "without a UiRect");
  }
  return {};
}

namespace {

/// What one addressed image element must hold on and beneath it.
struct Group {
  // `image` is the group's place in the canvas's image list. The counts below are minimums, and
  // they include what sits on the group's own object, so its own image is one of `images`.
  std::size_t image;
  const char* role;
  std::size_t images, texts, buttons;
};

// A count is the highest index used inside the group plus one: the shop's running image is 24, so
// it needs 25 images, and its caption is text 25, so it needs 26 texts. The indicator needs 1 + 6
// + 1 = 8 images. Raise a count when a behaviour starts to address a later element.
constexpr Group kGroups[] = {
    {kHeroHealthGroup, "hero health group", 2, 1, 0},
    {kHeroManaGroup, "hero mana group", 2, 1, 0},
    {kElementIndicator, "element indicator", 1 + kElementIcons + 1, 0, 0},
    {kAreaFireIcon, "fire wall icon", 2, 0, 0},
    {kAreaIceIcon, "blizzard icon", 2, 0, 0},
    {kAreaWindIcon, "tornado icon", 2, 0, 0},
    {kShopPanel, "shop panel", kShopRunningImage + 1, kShopSpellCaptionText + 1, kShopButtons},
    {kVictoryBanner, "victory banner", 1, 1, 0},
    {kCoreGroup, "core health group", kCoreBarFill + 1, 1, 0},
    {kDefeatPanel, "defeat panel", 1, 1, 1},
    {kReturnPanel, "return panel", 1, 1, 1},
};

std::string Counted(std::size_t n, const char* kind) {
  return std::to_string(n) + " " + kind + (n == 1 ? "" : "s");
}

/// Empty when the group's subtree holds enough of each kind.
std::string CheckGroup(const Group& g, const eng::Object& o) {
  // These lists start at the group's object, so positions in them are relative to the group, not
  // to the canvas.
  const std::size_t images = Images(o).size(), texts = Texts(o).size(), buttons = Buttons(o).size();
  const std::string at =
      "image element " + std::to_string(g.image) + " (" + g.role + ", object '" + o.name() + "')";
  if (images < g.images)
    return at + " has " + Counted(images, "image") + ", needs " + std::to_string(g.images);
  if (texts < g.texts)
    return at + " has " + Counted(texts, "text") + ", needs " + std::to_string(g.texts);
  if (buttons < g.buttons)
    return at + " has " + Counted(buttons, "button") + ", needs " + std::to_string(g.buttons);
  return {};
}

/// The shop tints each of its buttons through the first image below its own (its icon).
std::string CheckShopButtons(const eng::Object& shop) {
  const auto buttons = Buttons(shop);
  // CheckGroup has already found at least kShopButtons buttons here, which keeps buttons[b] in
  // range. Later buttons, such as the exit, are not checked.
  for (std::size_t b = 0; b < kShopButtons; ++b) {
    const eng::Object& o = buttons[b]->object();
    // The count alone is not enough: with no image of its own, a button with two below it would
    // pass, yet its first lower image would be at index 0 instead of 1.
    if (!o.get<eng::UiImage>() || Images(o).size() < 2)
      return "shop button " + std::to_string(b) + " (object '" + o.name() +
             "') needs its own image and one below it";
  }
  return {};
}

/// The shop writes its prices and steps over the first number of its rows' and caption's
/// texts: each must hold one.
std::string CheckShopNumbers(const eng::Object& shop) {
  const auto texts = Texts(shop);
  std::vector<std::size_t> places(std::begin(kShopRowLabelTexts), std::end(kShopRowLabelTexts));
  places.insert(places.end(), std::begin(kShopRowPriceTexts), std::end(kShopRowPriceTexts));
  // The caption's index, 25, is the highest in `places` and the one the shop's text count is built
  // on, so each texts[i] below exists once CheckGroup has passed.
  places.push_back(kShopSpellCaptionText);
  for (std::size_t i : places) {
    const std::string& s = texts[i]->text;
    // One digit anywhere is enough: "Cost 15" passes, "Cost" does not.
    if (std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    return "shop text " + std::to_string(i) + " (object '" + texts[i]->object().name() +
           "') holds no number for the shop to write its price or step over: \"" + s + "\"";
  }
  return {};
}

}  // namespace

std::string CheckPlayCanvas(const eng::Object& canvas) {
  const auto images = Images(canvas);
  // kReturnPanel, 86, is the highest image position in use, so a canvas with at least 87 images
  // makes each images[...] below valid.
  if (images.size() <= kReturnPanel)
    return "the canvas has " + Counted(images.size(), "image") + "; image element " +
           std::to_string(kReturnPanel) + " (return panel) is missing";
  if (!images[kVictoryBanner]->object().get<Victory>())
    return "image element " + std::to_string(kVictoryBanner) + " (object '" +
           images[kVictoryBanner]->object().name() + "') has no Victory";
  for (const Group& g : kGroups)
    if (std::string e = CheckGroup(g, images[g.image]->object()); !e.empty()) return e;
  if (std::string e = CheckShopButtons(images[kShopPanel]->object()); !e.empty()) return e;
  if (std::string e = CheckShopNumbers(images[kShopPanel]->object()); !e.empty()) return e;
  // kRoundText, 4, is the last of the canvas's own text positions, so five texts cover the charges
  // and the coins as well.
  if (const std::size_t texts = Texts(canvas).size(); texts <= kRoundText)
    return "the canvas has " + Counted(texts, "text") + "; text element " +
           std::to_string(kRoundText) + " (round label) is missing";
  // A canvas without the controls passes; their sizes are checked only when they are there.
  if (const eng::Object* controls = canvas.child(kControlsName))
    return CheckButtonSizes(Buttons(*controls), "control button");
  return {};
}

}  // namespace game
