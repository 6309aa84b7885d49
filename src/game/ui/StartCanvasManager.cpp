/*
 * Turns two values, `startScene_Selection` and `selectedHero`, into what the canvas shows. `frame`
 * fetches the canvas's images, buttons and texts anew and picks them by position, so moving
 * elements about in the canvas means changing the index constants too. Apart from the loaded
 * fields, nothing here sets either value; `StartPlay` only reads the hero and passes it on before
 * it names the next scene.
 */
#include "game/ui/StartCanvasManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/state/GameState.h"
#include "game/ui/PlayCanvas.h"

namespace game {

ENG_REGISTER(StartCanvasManager);

namespace {

constexpr eng::Color kFullColour{1, 1, 1, 1};
constexpr eng::Color kDarkened{0.25f, 0.25f, 0.25f, 1};

// A list that ends before `first` is left as it is, since the loop then never runs.
template <class T>
void EnableFrom(const std::vector<T*>& list, std::size_t first, bool on) {
  for (std::size_t i = first; i < list.size(); ++i) list[i]->enabled = on;
}

template <class T>
void LogList(const std::vector<T*>& list, const char* prefix) {
  for (std::size_t i = 0; i < list.size(); ++i)
    eng::Log::debug(prefix + std::to_string(i) + ") " + list[i]->object().name());
}

}  // namespace

void StartCanvasManager::fields(eng::FieldVisitor& v) {
  v.field("startScene_Selection", startScene_Selection);
  v.field("selectedHero", selectedHero);
}

StartCanvasManager* StartCanvasManager::find(const eng::Scene& scene) {
  eng::Object* canvas = scene.find("Canvas");
  return canvas ? canvas->get<StartCanvasManager>() : nullptr;
}

void StartCanvasManager::StartPlay(eng::Scene& scene) {
  const StartCanvasManager* m = find(scene);
  // Zero would overwrite a hero stored earlier, so it is not written. Without a manager on the
  // canvas the play scene is still requested.
  if (m && m->selectedHero != 0)
    GameState::of(scene).chosenHero = static_cast<HeroChoice>(m->selectedHero);
  scene.services().pendingScene = "PlayScene";
}

std::string StartCanvasManager::missingInScene(const eng::Scene&) const {
  auto buttons = Buttons(object());
  // `kStartButton` is an index, so the list needs at least five buttons.
  if (buttons.size() <= kStartButton)
    return "a start canvas with its play button, three hero buttons and the start button, but it "
           "has " +
           std::to_string(buttons.size()) + " buttons";
  // Cuts the list to the first five, so further buttons on the canvas are not measured.
  buttons.resize(kStartButton + 1);
  const std::string small = CheckButtonSizes(buttons, "start screen button");
  return small.empty() ? small : "a " + small;
}

void StartCanvasManager::setup() { LogElements(); }

void StartCanvasManager::frame() {
  if (!startScene_Selection) {
    ShowTitle();
    return;
  }
  ShowSelection();
  MarkChosenHero();
}

void StartCanvasManager::LogElements() const {
  LogList(Images(object()), "img_");
  LogList(Buttons(object()), "btn_");
  LogList(Texts(object()), "txt_");
}

// Only switches the selection's elements off, from image 4, button 1 and text 2 on; the title's
// own are not touched.
void StartCanvasManager::ShowTitle() const {
  EnableFrom(Images(object()), kFirstSelectionImage, false);
  EnableFrom(Buttons(object()), kFirstSelectionButton, false);
  EnableFrom(Texts(object()), kFirstSelectionText, false);
}

void StartCanvasManager::ShowSelection() const {
  const auto images = Images(object());
  const auto texts = Texts(object());
  EnableFrom(images, kFirstSelectionImage, true);
  EnableFrom(Buttons(object()), kFirstSelectionButton, true);
  EnableFrom(texts, kFirstSelectionText, true);
  // The title's own elements: the ribbon, the play button's look and its hint, and their
  // captions. The logo (image 0) and the play button itself stay as they are.
  for (std::size_t i = 1; i < kFirstSelectionImage; ++i)
    if (eng::UiImage* image = At(images, i)) image->enabled = false;
  for (std::size_t i = 0; i < kFirstSelectionText; ++i)
    if (eng::UiText* text = At(texts, i)) text->enabled = false;
}

// With hero 2 chosen, button 2 stops taking presses and image 7 gets its full colour, while images
// 5 and 9 go dark and buttons 1 and 3 can be pressed. With 0, all three portraits are dark and all
// three buttons work.
void StartCanvasManager::MarkChosenHero() const {
  const auto images = Images(object());
  const auto buttons = Buttons(object());
  if (selectedHero >= 0 && selectedHero <= 3) {
    for (int hero = 1; hero <= 3; ++hero) {
      const bool chosen = hero == selectedHero;
      if (eng::UiButton* b = At(buttons, static_cast<std::size_t>(hero))) b->interactable = !chosen;
      if (eng::UiImage* portrait = At(images, kPortraitImage[hero - 1]))
        portrait->color = chosen ? kFullColour : kDarkened;
    }
  }
  if (eng::UiButton* start = At(buttons, kStartButton)) start->interactable = selectedHero != 0;
}

}  // namespace game
