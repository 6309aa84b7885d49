#pragma once
// What a hero attacks with: the kinds of attack his buttons start (a basic bolt, the three
// area spells, the final beam), what each costs and how it is released. The hero (`Player`)
// is the body and the stats every hero shares: he walks, jumps, takes pickups and hits, and
// keeps the mana, power, chosen element, owned spells and charges an attack set reads and
// pays from. Each hero class holds one attack set and hands it his steps in a fixed place.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Assets;
class FieldVisitor;
}  // namespace eng

namespace game {

class Player;

class HeroAttacks {
 public:
  virtual ~HeroAttacks() = default;
  virtual std::unique_ptr<HeroAttacks> clone() const = 0;

  /// The attack set's designer fields (spell templates, launch speeds), in declared order;
  /// they come first in the hero's field list.
  virtual void fields(eng::FieldVisitor& v) = 0;
  /// Checks, as the hero's template loads, that every spell it may cast is there; throws
  /// eng::AssetFieldError naming the field.
  virtual void loadAssets(eng::Assets& assets) = 0;
  /// The animation states its attack cycle waits on.
  virtual void usedAnimStates(std::vector<std::string>& out) const = 0;
  /// One frame of the attack cycle: starts an attack the buttons ask for and the stats pay
  /// for, releases its spell and ends it.
  virtual void Step(Player& hero) = 0;
  /// The mana the area spell `area` (Player::kFire, kIce, kWind) costs; false when the set
  /// has no such spell or it names no cost.
  virtual bool AreaCost(int area, float& cost) const = 0;

 protected:
  HeroAttacks() = default;
  HeroAttacks(const HeroAttacks&) = default;
  HeroAttacks& operator=(const HeroAttacks&) = default;
};

/// Holds a hero's attack set; a copy of the hero (a template's copy) gets its own copy.
class AttackSet {
 public:
  explicit AttackSet(std::unique_ptr<HeroAttacks> attacks) : attacks_(std::move(attacks)) {}
  AttackSet(const AttackSet& o) : attacks_(o.attacks_->clone()) {}
  AttackSet& operator=(const AttackSet& o) {
    if (this != &o) attacks_ = o.attacks_->clone();
    return *this;
  }
  AttackSet(AttackSet&&) = default;
  AttackSet& operator=(AttackSet&&) = default;
  ~AttackSet() = default;

  HeroAttacks& operator*() const { return *attacks_; }
  HeroAttacks* operator->() const { return attacks_.get(); }

 private:
  std::unique_ptr<HeroAttacks> attacks_;
};

}  // namespace game
