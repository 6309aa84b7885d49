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
#define WITH_HERO     \
  Player* p = Hero(); \
  if (!p) return;

void ControlButtons::OnClickLeftDown() {
  WITH_HERO
  p->key_right = false;
  p->key_left = true;
}
void ControlButtons::OnClickLeftUp() { WITH_HERO p->key_left = false; }
void ControlButtons::OnClickRightDown() {
  WITH_HERO
  p->key_left = false;
  p->key_right = true;
}
void ControlButtons::OnClickRightUp() { WITH_HERO p->key_right = false; }
void ControlButtons::OnClickJump() { WITH_HERO p->key_jump = true; }
void ControlButtons::OnClickAttackDown() { WITH_HERO p->key_bAttack = true; }
void ControlButtons::OnClickAttackUp() { WITH_HERO p->key_bAttack = false; }
void ControlButtons::OnClickAFireDown() { WITH_HERO p->key_aFire = true; }
void ControlButtons::OnClickAFireUp() { WITH_HERO p->key_aFire = false; }
void ControlButtons::OnClickAIceDown() { WITH_HERO p->key_aIce = true; }
void ControlButtons::OnClickAIceUp() { WITH_HERO p->key_aIce = false; }
void ControlButtons::OnClickAWindDown() { WITH_HERO p->key_aWind = true; }
void ControlButtons::OnClickAWindUp() { WITH_HERO p->key_aWind = false; }
void ControlButtons::OnClickFinalDown() { WITH_HERO p->key_final = true; }
void ControlButtons::OnClickFinalUp() { WITH_HERO p->key_final = false; }

#undef WITH_HERO

}  // namespace game
