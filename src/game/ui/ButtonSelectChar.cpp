/*
 * Provides click handlers for picking a hero and starting play, of which only the mage's and the
 * start's have an effect.
 */
#include "game/ui/ButtonSelectChar.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/ui/PlayCanvas.h"
#include "game/ui/StartCanvasManager.h"

namespace game {

ENG_REGISTER(ButtonSelectChar);
ENG_OPERATION(ButtonSelectChar, OnClickKnight);
ENG_OPERATION(ButtonSelectChar, OnClickMage);
ENG_OPERATION(ButtonSelectChar, OnClickRogue);
ENG_OPERATION(ButtonSelectChar, OnClickStart);

void ButtonSelectChar::OnClickKnight() {}
void ButtonSelectChar::OnClickRogue() {}

void ButtonSelectChar::OnClickMage() {
  eng::Log::debug("Clicked_Start");
  eng::Object* canvas = scene().find("Canvas");
  if (!canvas) return;
  // Without such a button the click changes nothing.
  eng::UiButton* button = At(Buttons(*canvas), 1);
  if (!button) return;
  // Only the button and the image beneath it change here; the handler does not record the mage as
  // the chosen hero.
  button->interactable = false;
  if (eng::UiImage* portrait = button->object().getBeneath<eng::UiImage>())
    portrait->color = {1, 1, 1, 1};
}

void ButtonSelectChar::OnClickStart() { StartCanvasManager::StartPlay(scene()); }

}  // namespace game
