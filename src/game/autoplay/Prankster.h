#pragma once
// A second hand on the screen beside the built-in player's, for soaking the game: at random
// moments, from dice of its own, it presses any button the screen shows that can be pressed
// (the arrows, jump, attack, the spells and the beam, home, the shop's rows and "Next round",
// retry, the start screen's), with a tap or a short or a long hold; it presses the door's
// button now and then as it comes up, and answers the question home asks after a moment,
// mostly "No", now and then "Yes" (back to the start screen). Its presses are pointer events
// on the buttons' centres, as the player's are, handed over after the player's each frame.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "engine/input/InputBackend.h"
#include "game/autoplay/Fingers.h"
#include "game/autoplay/ScreenView.h"

namespace game {

class Prankster : public eng::InputBackend {
 public:
  /// Its fingers' ids start here, clear of the built-in player's.
  static constexpr int kFirstFinger = 300;

  /// Mean game seconds between two presses at random, in the fight and on the screens
  /// between (the start screen, the shop, the defeat panel), which show for a few seconds.
  double meanGap = 10.0, menuGap = 0.3;
  /// The share of answers to home's question that are "Yes".
  double yesChance = 0.01;
  /// The chance of pressing the door's button when it comes up.
  double doorChance = 0.3;

  /// Presses on top of `under`'s input, with dice seeded from `seed` (its own: the game's
  /// random numbers and the player's dice draw nothing for it).
  Prankster(std::uint64_t seed, eng::InputBackend& under);

  /// After a frame: what the screen shows (the player's view of it), and the next frame's
  /// presses.
  void look(const ScreenView& view);
  /// `under`'s input for the next frame, then the prankster's touches.
  void poll(eng::InputFrame& next) override;

  /// Presses made so far, by button.
  const std::map<std::string, long long>& presses() const { return presses_; }

 private:
  /// A press of `button`: a tap, or a hold of a short or a long while.
  void Press(const ScreenView& view, const std::string& button);
  /// A press of a button picked at random among those that can be pressed now.
  void PressAny(const ScreenView& view);
  /// Lifts the holds that are over.
  void LiftHolds(double now);
  /// Game seconds to the next press at random.
  double Gap();
  double Uniform(double lo, double hi);
  bool Roll(double chance) { return Uniform(0, 1) < chance; }

  eng::InputBackend& under_;
  std::mt19937_64 dice_;
  Fingers fingers_{kFirstFinger};
  long long polls_ = 0;
  std::string scene_;
  /// When the next press at random comes, and when the open question is answered.
  double next_ = 0;
  std::optional<double> answerAt_;
  bool doorShown_ = false;
  /// A screen between fights shows.
  bool menu_ = false;
  /// Buttons held, and the game time each comes up at.
  std::map<std::string, double> liftAt_;
  std::map<std::string, long long> presses_;
};

}  // namespace game
