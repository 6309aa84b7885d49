#pragma once
// The on-screen control buttons' handlers: each press or release writes one input flag of
// the hero (found by its tag at the moment of the event). Left and right exclude each other.
#include "engine/core/Behaviour.h"

namespace game {

class Player;

class ControlButtons : public eng::Behaviour {
  ENG_COMPONENT(ControlButtons)
 public:
  void OnClickLeftDown();
  void OnClickLeftUp();
  void OnClickRightDown();
  void OnClickRightUp();
  void OnClickJump();
  void OnClickAttackDown();
  void OnClickAttackUp();
  void OnClickAFireDown();
  void OnClickAFireUp();
  void OnClickAIceDown();
  void OnClickAIceUp();
  void OnClickAWindDown();
  void OnClickAWindUp();
  void OnClickFinalDown();
  void OnClickFinalUp();

 private:
  /// The hero's Player, or null when there is no hero at the moment.
  Player* Hero() const;
  /// Sets one input flag of the hero, clearing the opposite direction's first if given.
  void Write(bool Player::*flag, bool on, bool Player::*cleared = nullptr) const;
};

}  // namespace game
