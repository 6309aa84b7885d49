#pragma once
// The play canvas's element positions. The behaviours that write into the play field's user
// interface (the round controller, the shop, the HUD) address its elements by their place in
// the depth-first list of one kind, so the layout and the code share these numbers, once.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace eng {
class Scene;
}

namespace game {

/// Name of the play canvas's object in the play scene.
inline constexpr const char* kPlayCanvasName = "PlaySceneCanvas";

// --- image elements of the canvas ---------------------------------------------------
/// Hero health group: its image 1 is the fill, its first text the label.
inline constexpr std::size_t kHeroHealthGroup = 2;
/// Hero mana group, laid out like the health group.
inline constexpr std::size_t kHeroManaGroup = 5;
/// Element indicator: its own image, then the six icons, then one image never changed.
inline constexpr std::size_t kElementIndicator = 8;
/// Area spell icons (fire wall, blizzard, tornado); image 1 of each is tinted.
inline constexpr std::size_t kAreaFireIcon = 16, kAreaIceIcon = 19, kAreaWindIcon = 22;
/// Core health group: its image 2 is the fill, its first text the label. It comes before the
/// panels, so that they cover it.
inline constexpr std::size_t kCoreGroup = 27;
/// Root of the shop panel.
inline constexpr std::size_t kShopPanel = 31;
/// Victory banner; carries the Victory behaviour.
inline constexpr std::size_t kVictoryBanner = 78;
/// Defeat panel: its first button is the retry.
inline constexpr std::size_t kDefeatPanel = 79;
/// Return panel: the question whether to leave for the start screen.
inline constexpr std::size_t kReturnPanel = 86;

// --- inside the groups (own image is image 0) ------------------------------------------
inline constexpr std::size_t kBarFill = 1;      ///< of the hero's health and mana groups
inline constexpr std::size_t kCoreBarFill = 2;  ///< of the core group
inline constexpr std::size_t kAreaIconTint = 1;
/// First of the indicator's six icons: fire 1, fire 2, ice 1, ice 2, wind 1, wind 2.
inline constexpr std::size_t kFirstElementIcon = 1, kElementIcons = 6;

// --- text elements of the canvas --------------------------------------------------------
inline constexpr std::size_t kChargesText = 2;  ///< "x " + charges + " / 3"
inline constexpr std::size_t kCoinText = 3;     ///< "x " + coins
inline constexpr std::size_t kRoundText = 4;    ///< "Round " + level

// --- beneath the shop panel (the panel's own image is image 0) ------------------------
inline constexpr std::size_t kShopCoinText = 3, kShopPowerText = 5, kShopHealthMaxText = 8,
                             kShopHealthRegenText = 11, kShopManaMaxText = 14,
                             kShopManaRegenText = 17;
/// The texts the shop writes from its data as it sets up, each over the first number it
/// holds: the upgrade rows' labels (the step) and prices, in the order of the rows, and the
/// area spells' caption (their price).
inline constexpr std::size_t kShopRowLabelTexts[] = {4, 7, 10, 13, 16, 19};
inline constexpr std::size_t kShopRowPriceTexts[] = {6, 9, 12, 15, 18, 20};
inline constexpr std::size_t kShopSpellCaptionText = 25;
inline constexpr std::size_t kShopWalkingImage = 23, kShopRunningImage = 24;
inline constexpr std::size_t kShopPowerButton = 0, kShopHealthButton = 1,
                             kShopHealthRegenButton = 2, kShopManaButton = 3,
                             kShopManaRegenButton = 4, kShopSpeedButton = 5;
inline constexpr std::size_t kShopFireButton = 6, kShopIceButton = 7, kShopWindButton = 8;
inline constexpr std::size_t kShopAreaFireButton = 9, kShopAreaIceButton = 10,
                             kShopAreaWindButton = 11;
inline constexpr std::size_t kShopButtons = 12;  ///< the ones the refresh sets; the exit is not

// --- the on-screen controls, found by name (they come after every position above) --------
/// The controls' own canvas, a child of the play canvas.
inline constexpr const char* kControlsName = "Controls";
/// The area spell buttons (fire wall, blizzard, tornado) and the final beam's, children of
/// the controls. Image 1 of each (its own image is image 0) is its dimmed look, drawn over it
/// while the spell cannot be cast; the first text of an area spell button shows its cost.
inline constexpr const char* kAreaButtonNames[] = {"ButtonFireArea", "ButtonIceArea",
                                                   "ButtonWindArea"};
inline constexpr const char* kFinalButtonName = "ButtonFinal";
inline constexpr std::size_t kButtonDimmed = 1;

// --- element lists -----------------------------------------------------------------------
/// The elements of one kind on `o` and beneath it, depth-first, active objects only; hidden
/// elements count.
std::vector<eng::UiImage*> Images(const eng::Object& o);
std::vector<eng::UiText*> Texts(const eng::Object& o);
std::vector<eng::UiButton*> Buttons(const eng::Object& o);

/// Entry `i` of a list, or null when the list is shorter.
template <class T>
T* At(const std::vector<T*>& list, std::size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

/// The smallest a button a finger has to hit may be, each way, in canvas units.
inline constexpr float kMinButtonSide = 24;
/// Empty when each of `buttons` is at least kMinButtonSide canvas units each way, else a
/// message naming the first that is not, called `role` ("start screen button") and its
/// place in the list.
std::string CheckButtonSizes(const std::vector<eng::UiButton*>& buttons, const char* role);

/// The play canvas of `scene` (active, by its name), or null.
eng::Object* FindPlayCanvas(const eng::Scene& scene);

/// Empty when every position the behaviours address holds what they expect of it and the
/// on-screen controls can be hit, else a message naming the first position or control that
/// does not, e.g. "image element 74 has no Victory".
std::string CheckPlayCanvas(const eng::Object& canvas);

}  // namespace game
