#pragma once
// A headless engine over the real assets folder (and the build's generated art and sound):
// game tests load the shipped scenes and templates and step them frame by frame.
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "support/TestSupport.h"

namespace game {
class Player;
struct GameState;
enum class SpellEffect;
}  // namespace game

namespace test {

class GameSandbox : public Sandbox {
 public:
  /// Starts with the project's layer settings and a game state of its own (its engine's).
  GameSandbox();
  eng::Assets assets;

  /// The game state every scene of this sandbox's engine shares.
  game::GameState& state();

  /// Builds scenes/<name>.json and runs it from the next frame on.
  void load(std::string_view scene);
  /// A copy of templates/<name>.json in the running scene.
  eng::Object& spawn(std::string_view templ, eng::Vec3 at);
  /// What a contact with the hero's spell of templates/<name>.json does to a monster, or with
  /// a copy of it when `templ` is a copy's name ("fire1(Clone)"); throws when it is no spell.
  game::SpellEffect spellEffect(std::string_view templ);
  /// The hero's template at `at`, named as the round controller names him, with the given
  /// health, 10 mana and power 1.
  game::Player& spawnHero(eng::Vec3 at, float health = 10);
  /// The object named "Player", as the round controller names the hero; throws when the
  /// scene has none.
  eng::Object& heroObject();
  /// Its Player; throws when it has none.
  game::Player& hero();
  /// Presses and releases, with pointer `finger`, the button on the object named `name`.
  void press(std::string_view name, int finger = 0);
  void release(std::string_view name, int finger = 0);
  /// press then release: a tap (the click event too).
  void tap(std::string_view name, int finger = 0);
};

}  // namespace test
