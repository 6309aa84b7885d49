#pragma once
// The on-screen control buttons' handlers: each press or release writes one input flag of
// the hero. Left and right exclude each other. The hero is the one the round controller holds
// (found by its tag where there is none), so a release reaches him even while he lies dead.
#include <vector>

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

  /// Releases that came in the frame of their press, carried out now that the hero's frame
  /// step has seen the press.
  void lateFrame() override;

 private:
  /// The hero's Player, or null when there is no hero at the moment.
  Player* Hero() const;
  /// Sets one input flag of the hero, clearing the opposite direction's first if given.
  void Write(bool Player::*flag, bool on, bool Player::*cleared = nullptr);
  /// Lowers a held flag, or, when it was raised in this very frame, at its end: a tap shorter
  /// than a frame still acts once.
  void Release(bool Player::*flag);

  /// Flags raised since the last late frame step, and releases waiting for it.
  std::vector<bool Player::*> pressedThisFrame_, releaseLater_;
};

}  // namespace game
