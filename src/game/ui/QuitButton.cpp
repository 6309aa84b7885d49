/*
 * Lets one service flag, canQuit, decide both what shows and what a press does. When it is false,
 * setup disables the images, buttons and texts; OnClickQuit tests it again, so a quit is requested
 * only where it is allowed.
 */
#include "game/ui/QuitButton.h"

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game {

ENG_REGISTER(QuitButton);
ENG_OPERATION(QuitButton, OnClickQuit);

void QuitButton::setup() {
  if (scene().services().canQuit) return;
  eng::Object& o = object();
  for (eng::UiImage* i : o.getAllBeneath<eng::UiImage>()) i->enabled = false;
  for (eng::UiButton* b : o.getAllBeneath<eng::UiButton>()) b->enabled = false;
  for (eng::UiText* t : o.getAllBeneath<eng::UiText>()) t->enabled = false;
}

void QuitButton::OnClickQuit() {
  if (scene().services().canQuit) scene().services().quitRequested = true;
}

}  // namespace game
