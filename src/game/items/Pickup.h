#pragma once
// What the fourteen pickups other than coins and gold share: touched by the hero (or one of
// its spells), a pickup removes itself, and one placed in the test room first asks the round
// controller to put a fresh copy back. The hero applies the effect itself, by the name.
#include "engine/core/Behaviour.h"
#include "game/state/GameState.h"

namespace game {

/// How a pickup is touched: element gems lie as solid bodies, the upgrade items as trigger
/// volumes.
enum class Touch { kSolid, kTrigger };

class Pickup : public eng::Behaviour {
 public:
  /// Set on the items of the test room and on the copies it makes again: taking one raises
  /// the kind's respawn flag in the game state.
  bool isTestItem = false;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a template without a body (drops are pushed, the test room may float them) or
  /// whose collider is not of the pickup's touch.
  void loadAssets(eng::Assets& assets) override;
  void onContactBegin(eng::Object& other) override;
  void onTriggerBegin(eng::Object& other) override;

 protected:
  Pickup(bool GameState::*flag, Touch how) : respawnFlag(flag), touch(how) {}

 private:
  /// Taken by the hero, or spent on a spell that reached it first.
  void Taken(const eng::Object& other);

  /// The kind's respawn request in the game state.
  bool GameState::*respawnFlag;
  Touch touch;
};

}  // namespace game
