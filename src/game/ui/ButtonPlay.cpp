#include "game/ui/ButtonPlay.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/ui/LockedHeroNotice.h"
#include "game/ui/StartCanvasManager.h"

namespace game {

ENG_REGISTER(ButtonPlay);
ENG_OPERATION(ButtonPlay, OnClickPlay);
ENG_OPERATION(ButtonPlay, OnClickKnight);
ENG_OPERATION(ButtonPlay, OnClickMage);
ENG_OPERATION(ButtonPlay, OnClickRogue);
ENG_OPERATION(ButtonPlay, OnClickStart);

void ButtonPlay::OnClickPlay() {
  if (StartCanvasManager* m = StartCanvasManager::find(scene())) m->startScene_Selection = true;
}

// The knight and the rogue are shown but cannot be played yet: a tap says so by the portrait.
void ButtonPlay::OnClickKnight() {
  if (LockedHeroNotice* n = LockedHeroNotice::find(scene())) n->Show("ButtonKnight");
}
void ButtonPlay::OnClickRogue() {
  if (LockedHeroNotice* n = LockedHeroNotice::find(scene())) n->Show("ButtonRogue");
}

void ButtonPlay::OnClickMage() {
  if (StartCanvasManager* m = StartCanvasManager::find(scene())) m->selectedHero = 2;
}

void ButtonPlay::OnClickStart() { StartCanvasManager::StartPlay(scene()); }

}  // namespace game
