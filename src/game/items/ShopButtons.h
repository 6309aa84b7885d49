#pragma once
// The shop between levels: the panel's buttons buy the hero's upgrades and area spells for
// coins, switch its element for free, and leave for the next defence phase. The round
// controller refreshes the panel every frame of the ready phase.
#include <array>
#include <cstddef>

#include "engine/core/Behaviour.h"

namespace eng {
class Scene;
}

namespace game {

class ShopButtons : public eng::Behaviour {
  ENG_COMPONENT(ShopButtons)
 public:
  /// Prices in coins; the element switches are free.
  static constexpr int kPowerPrice = 5, kHealthPrice = 2, kHealthRegenPrice = 3, kManaPrice = 3,
                       kManaRegenPrice = 10, kSpeedPrice = 30, kAreaSpellPrice = 100;
  /// The field "prices" lists them in this order, with these as its defaults.
  enum Priced : std::size_t {
    kPower,
    kHealth,
    kHealthRegen,
    kMana,
    kManaRegen,
    kSpeed,
    kAreaSpell
  };
  static constexpr std::size_t kPricedCount = 7;
  using Prices = std::array<int, kPricedCount>;
  static constexpr Prices kPrices = {kPowerPrice,     kHealthPrice, kHealthRegenPrice, kManaPrice,
                                     kManaRegenPrice, kSpeedPrice,  kAreaSpellPrice};
  /// What one upgrade adds, and the factor the speed upgrade applies to the top speed.
  static constexpr float kPowerStep = 0.1f, kRegenStep = 0.1f, kLimitStep = 1, kRunFactor = 1.5f;
  /// The field "steps" lists them by upgrade, in the order of Priced up to the speed, with
  /// these as its defaults.
  static constexpr std::size_t kSteppedCount = kSpeed + 1;
  using Steps = std::array<float, kSteppedCount>;
  static constexpr Steps kSteps = {kPowerStep, kLimitStep, kRegenStep,
                                   kLimitStep, kRegenStep, kRunFactor};
  /// The most coins the panel writes out; above it reads "99999999+".
  static constexpr int kMostCoinsShown = 99999999;

  /// What the shop asks, in coins, in the order of Priced.
  Prices prices = kPrices;
  /// What one purchase of each upgrade adds (the speed's: multiplies by).
  Steps steps = kSteps;

  void fields(eng::FieldVisitor& v) override;
  /// Writes the prices and steps into the panel's rows and the area spells' caption.
  void setup() override;
  int price(Priced what) const { return prices[what]; }
  float step(Priced what) const { return steps[what]; }

  void OnClickPowerUp();
  void OnClickHealthUp();
  void OnClickHealthRegenUp();
  void OnClickManaUp();
  void OnClickManaRegenUp();
  void OnClickSpeedUp();
  void OnClickBasicFire();
  void OnClickBasicIce();
  void OnClickBasicWind();
  void OnClickAreaFire();
  void OnClickAreaIce();
  void OnClickAreaWind();
  /// Moves the round controller on to its next phase: from the ready phase, the defence.
  void OnClickExit();

  /// The prices of the scene's shop (its first ShopButtons), else the defaults.
  static const Prices& PricesIn(const eng::Scene& scene);
  /// Writes the hero's coins and values into the shop panel of the play canvas and sets which
  /// of its buttons can be used. Does nothing without the canvas or the hero named "Player".
  static void RefreshPanel(eng::Scene& scene);
};

}  // namespace game
