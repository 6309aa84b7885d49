/*
 * Turns button events into input flags on the hero, using member pointers so that one pair of
 * methods serves all the buttons. Presses go straight through Write; releases go through Release,
 * which holds back one that arrives in the same frame as its press. lateFrame then carries out the
 * held releases, so it has to run after the hero has read his flags.
 */
#include "game/player/ControlButtons.h"

#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"

namespace game {

ENG_REGISTER(ControlButtons);
ENG_OPERATION(ControlButtons, OnClickLeftDown);
ENG_OPERATION(ControlButtons, OnClickLeftUp);
ENG_OPERATION(ControlButtons, OnClickRightDown);
ENG_OPERATION(ControlButtons, OnClickRightUp);
ENG_OPERATION(ControlButtons, OnClickJump);
ENG_OPERATION(ControlButtons, OnClickAttackDown);
ENG_OPERATION(ControlButtons, OnClickAttackUp);
ENG_OPERATION(ControlButtons, OnClickAFireDown);
ENG_OPERATION(ControlButtons, OnClickAFireUp);
ENG_OPERATION(ControlButtons, OnClickAIceDown);
ENG_OPERATION(ControlButtons, OnClickAIceUp);
ENG_OPERATION(ControlButtons, OnClickAWindDown);
ENG_OPERATION(ControlButtons, OnClickAWindUp);
ENG_OPERATION(ControlButtons, OnClickFinalDown);
ENG_OPERATION(ControlButtons, OnClickFinalUp);

Player* ControlButtons::Hero() const {
  // A dead hero's object is inactive and not found by its tag, but the thumb that held a
  // button may lift while he lies there: that release must still reach him before a retry.
  const GameState& state = GameState::of(scene());
  // Where there is a manager its hero is the only answer: if that reference is empty the result is
  // null, with no search by tag.
  if (state.manager) {
    eng::Object* hero = state.hero.get();
    return hero ? hero->get<Player>() : nullptr;
  }
  eng::Object* o = scene().findWithTag("Player");
  return o ? o->get<Player>() : nullptr;
}

// With no hero the press is dropped and not recorded either. Only presses enter pressedThisFrame_;
// a write of false returns before touching the two lists.
void ControlButtons::Write(bool Player::*flag, bool on, bool Player::*cleared) {
  Player* p = Hero();
  if (!p) return;
  if (cleared) p->*cleared = false;
  p->*flag = on;
  if (!on) return;
  pressedThisFrame_.push_back(flag);
  // Pressed again after a quick release in this frame: the button is held now.
  std::erase(releaseLater_, flag);
}

// Press, release, press within one frame leaves the flag up: the release is queued here, and the
// second press takes it out of the queue again.
void ControlButtons::Release(bool Player::*flag) {
  for (bool Player::*f : pressedThisFrame_)
    if (f == flag) {
      releaseLater_.push_back(flag);
      return;
    }
  Write(flag, false);
}

void ControlButtons::lateFrame() {
  // Cleared first, so that a release in the next frame counts as one of a button held longer and
  // acts at once.
  pressedThisFrame_.clear();
  std::vector<bool Player::*> releases;
  // The swap empties the waiting list, so each release is carried out in one late step and not
  // repeated in the next.
  releases.swap(releaseLater_);
  for (bool Player::*f : releases) Write(f, false);
}

// The opposite flag is lowered even if its button is still held; it rises again only with a new
// press of that button.
void ControlButtons::OnClickLeftDown() { Write(&Player::key_left, true, &Player::key_right); }
void ControlButtons::OnClickLeftUp() { Release(&Player::key_left); }
void ControlButtons::OnClickRightDown() { Write(&Player::key_right, true, &Player::key_left); }
void ControlButtons::OnClickRightUp() { Release(&Player::key_right); }
void ControlButtons::OnClickJump() { Write(&Player::key_jump, true); }
void ControlButtons::OnClickAttackDown() { Write(&Player::key_bAttack, true); }
void ControlButtons::OnClickAttackUp() { Release(&Player::key_bAttack); }
void ControlButtons::OnClickAFireDown() { Write(&Player::key_aFire, true); }
void ControlButtons::OnClickAFireUp() { Release(&Player::key_aFire); }
void ControlButtons::OnClickAIceDown() { Write(&Player::key_aIce, true); }
void ControlButtons::OnClickAIceUp() { Release(&Player::key_aIce); }
void ControlButtons::OnClickAWindDown() { Write(&Player::key_aWind, true); }
void ControlButtons::OnClickAWindUp() { Release(&Player::key_aWind); }
void ControlButtons::OnClickFinalDown() { Write(&Player::key_final, true); }
void ControlButtons::OnClickFinalUp() { Release(&Player::key_final); }

}  // namespace game
