#include "game/player/ControlButtons.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/player/Player.h"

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
  eng::Object* o = scene().findWithTag("Player");
  return o ? o->get<Player>() : nullptr;
}

// A release can arrive after the hero has died (its object is then inactive and not found):
// there is nothing to write then.
void ControlButtons::Write(bool Player::*flag, bool on, bool Player::*cleared) const {
  Player* p = Hero();
  if (!p) return;
  if (cleared) p->*cleared = false;
  p->*flag = on;
}

void ControlButtons::OnClickLeftDown() { Write(&Player::key_left, true, &Player::key_right); }
void ControlButtons::OnClickLeftUp() { Write(&Player::key_left, false); }
void ControlButtons::OnClickRightDown() { Write(&Player::key_right, true, &Player::key_left); }
void ControlButtons::OnClickRightUp() { Write(&Player::key_right, false); }
void ControlButtons::OnClickJump() { Write(&Player::key_jump, true); }
void ControlButtons::OnClickAttackDown() { Write(&Player::key_bAttack, true); }
void ControlButtons::OnClickAttackUp() { Write(&Player::key_bAttack, false); }
void ControlButtons::OnClickAFireDown() { Write(&Player::key_aFire, true); }
void ControlButtons::OnClickAFireUp() { Write(&Player::key_aFire, false); }
void ControlButtons::OnClickAIceDown() { Write(&Player::key_aIce, true); }
void ControlButtons::OnClickAIceUp() { Write(&Player::key_aIce, false); }
void ControlButtons::OnClickAWindDown() { Write(&Player::key_aWind, true); }
void ControlButtons::OnClickAWindUp() { Write(&Player::key_aWind, false); }
void ControlButtons::OnClickFinalDown() { Write(&Player::key_final, true); }
void ControlButtons::OnClickFinalUp() { Write(&Player::key_final, false); }

}  // namespace game
