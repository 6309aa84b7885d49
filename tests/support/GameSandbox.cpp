/*
 * Drives the game headlessly for tests on top of the base sandbox. The constructor hands the asset
 * store to the engine and installs a scene loader; after that a test loads a scene, spawns
 * templates into it and presses its buttons. Objects are looked up by name in the running scene at
 * each call, so no pointer is kept from one scene to the next.
 */
#include "support/GameSandbox.h"

#include <stdexcept>
#include <string>

#include "engine/core/GlobalState.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "game/player/Player.h"
#include "game/spells/HeroSpell.h"
#include "game/state/GameState.h"

namespace test {

namespace {
// Takes the middle of the button's screen box: x 10 and width 20 give 20. An object without both a
// rect and a button counts as not found.
eng::Vec2 centreOf(eng::Scene& scene, std::string_view name) {
  eng::Object* o = scene.find(name);
  if (!o || !o->get<eng::UiRect>() || !o->get<eng::UiButton>())
    throw std::runtime_error("no button object named " + std::string(name));
  eng::UiBox b = o->get<eng::UiRect>()->screenRect();
  return {b.x + b.w / 2, b.y + b.h / 2};
}
}  // namespace

// The comma expression clears the global state before the asset store is built, though after the
// base class has made its engine.
GameSandbox::GameSandbox()
    : assets((eng::GlobalState::resetAll(), SPELLWARD_SOURCE_ASSETS),
             {SPELLWARD_GENERATED_ASSETS}) {
  assets.loadLayers();
  engine.services().assets = &assets;
  // The lambda holds `this`, so the sandbox must stay where it was built while its engine loads
  // scenes.
  engine.setSceneLoader([this](const std::string& name, eng::Services& services) {
    return assets.loadScene(name, services);
  });
}

game::GameState& GameSandbox::state() { return game::GameState::of(engine.services()); }

void GameSandbox::load(std::string_view scene) { engine.loadSceneNow(std::string(scene)); }

eng::Object& GameSandbox::spawn(std::string_view templ, eng::Vec3 at) {
  return scene().spawn(assets.templ(templ), at);
}

game::SpellEffect GameSandbox::spellEffect(std::string_view templ) {
  constexpr std::string_view kCopy = "(Clone)";
  // Cuts one suffix only: "fire1(Clone)" becomes "fire1". The effect is then read from the
  // template itself, with no spawn.
  if (templ.ends_with(kCopy)) templ.remove_suffix(kCopy.size());
  const auto* spell = assets.templ(templ).root().get<game::HeroSpell>();
  if (!spell) throw std::invalid_argument("no spell of the hero's: " + std::string(templ));
  return spell->effect();
}

game::Player& GameSandbox::spawnHero(eng::Vec3 at, float health) {
  eng::Object& o = spawn("Player", at);
  // heroObject() and hero() find him by this name.
  o.setName("Player");
  game::Player& p = *o.get<game::Player>();
  p.health = p.healthMax = health;
  p.mana = p.manaMax = 10;
  p.power = 1;
  return p;
}

eng::Object& GameSandbox::heroObject() {
  eng::Object* o = scene().find("Player");
  if (!o) throw std::runtime_error("no object named Player in scene " + scene().name());
  return *o;
}

game::Player& GameSandbox::hero() {
  game::Player* p = heroObject().get<game::Player>();
  if (!p) throw std::runtime_error("the object named Player has no Player");
  return *p;
}

void GameSandbox::press(std::string_view name, int finger) {
  eng::Vec2 p = centreOf(scene(), name);
  script.pointerDown(finger, p.x, p.y);
  // The scripted pointer event waits until a frame reads it.
  frames(1);
}

void GameSandbox::release(std::string_view name, int finger) {
  // Looked up afresh, so a button that vanished during the press makes this throw.
  eng::Vec2 p = centreOf(scene(), name);
  script.pointerUp(finger, p.x, p.y);
  frames(1);
}

// Takes two frames, one for each pointer event.
void GameSandbox::tap(std::string_view name, int finger) {
  press(name, finger);
  release(name, finger);
}

}  // namespace test
