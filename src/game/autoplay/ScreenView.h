#pragma once
// What a player sees of the game on one frame, copied out of the scene as plain values: the
// figures in the field, the HUD's and the shop's numbers, and where the on-screen buttons are.
// The built-in player decides from this alone, so it cannot touch the game it watches.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "game/autoplay/ViewName.h"
#include "game/state/BlowSort.h"
#include "game/state/MonsterSort.h"

namespace game {

/// A figure in the play field: a monster, a thing that hurts, a pickup.
struct SeenThing {
  /// Stays the same for one object while it lives (to see how it moves between frames).
  std::uint64_t id = 0;
  /// The object's name, "goblin(Clone)", "Item_Coin(Clone)". The text is kept by the reader
  /// that saw it and lasts as long as that reader.
  std::string_view name;
  eng::Vec2 pos;
  /// A monster's sort, as its kind says; none for other things.
  std::optional<MonsterSort> sort;
  /// An attack object's sort, as its kind says; none for other things.
  std::optional<BlowSort> blow;
};

/// A floating platform the hero can stand on and drop from: its top edge, left to right.
struct SeenLedge {
  float left = 0, right = 0, top = 0;
};

/// An on-screen button: its centre in screen pixels and whether it can be pressed now.
struct SeenButton {
  eng::Vec2 centre;
  bool pressable = false;
};

/// A shown text and the first two numbers in it ("7.5 / 10.0": 7.5 and 10).
struct SeenText {
  std::string text;
  std::optional<double> first, second;
};

class ScreenView {
 public:
  /// The scene's name ("StartScene", "PlayScene").
  std::string scene;
  /// Seconds of game time of the frame seen.
  double time = 0;
  /// The hero, while there is one in the field.
  std::optional<eng::Vec2> hero;
  bool heroFacingLeft = false;
  std::vector<SeenThing> monsters, threats, pickups;
  /// The floating platforms in the field.
  std::vector<SeenLedge> ledges;
  /// Names that can be looked up by a string_view.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    std::size_t operator()(const ViewName& n) const { return n.hash(); }
  };
  template <class T>
  using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;
  /// Every button by the name of its object.
  ByName<SeenButton> buttons;
  /// Every shown text by "<parent name>/<own name>" ("Coins/Count", "ButtonPowerUp/Price").
  ByName<SeenText> texts;

  /// The button, if it is there and can be pressed.
  const SeenButton* pressable(std::string_view button) const;
  const SeenButton* pressable(const ViewName& button) const;
  /// The first number in a shown text ("x 12" gives 12, "7.5 / 10.0" gives 7.5).
  std::optional<double> number(std::string_view text) const;
  std::optional<double> number(const ViewName& text) const;
  /// The second number in a shown text ("7.5 / 10.0" gives 10).
  std::optional<double> secondNumber(std::string_view text) const;
  std::optional<double> secondNumber(const ViewName& text) const;

  /// Reads the numbers of `text` into `into`, keeping its text.
  static void Read(SeenText& into, std::string_view text);
};

}  // namespace game
