#pragma once
// A player at the on-screen buttons of the real play scene: it turns to the nearest living
// monster and fires bolts at it once it is within reach, walks over the coins lying on the
// ground, and taps the shop's buttons. Every move goes through the buttons by name, as a
// finger on the screen would.
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/state/MonsterBase.h"
#include "support/GameSandbox.h"

namespace scenario {

class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(test::GameSandbox& g) : g_(g) {}

  game::GameManager& Manager() { return *game::GameManager::find(g_.scene()); }

  /// The nearest monster still alive (health above 0), or null.
  eng::Object* NearestMonster() {
    eng::Object* best = nullptr;
    float bestD = 1e9f;
    const float hx = g_.heroObject().position().x;
    for (eng::Object* o : g_.scene().findAllWithTag("Monster")) {
      const auto* m = o->get<game::MonsterBase>();
      if (o->removing() || !m || m->health <= 0) continue;
      const float d = std::abs(o->position().x - hx);
      if (d < bestD) bestD = d, best = o;
    }
    return best;
  }

  /// The nearest coin lying on the ground floor (not on a platform above it), or null.
  eng::Object* NearestGroundCoin() {
    eng::Object* best = nullptr;
    float bestD = 1e9f;
    const float hx = g_.heroObject().position().x;
    for (eng::Object* o : g_.scene().objects()) {
      if (o->removing() || o->name() != "Item_Coin(Clone)") continue;
      if (o->position().y > kGroundReach || std::abs(o->position().x) > kFieldHalf) continue;
      const float d = std::abs(o->position().x - hx);
      if (d < bestD) bestD = d, best = o;
    }
    return best;
  }

  /// One frame of the fight: turn to the nearest living monster, walk toward it while it is
  /// beyond a bolt's reach, fire once it is within. False (and no frame run) when no monster
  /// is alive.
  bool FightStep() {
    eng::Object* m = NearestMonster();
    if (!m) return false;
    const float dx = m->position().x - g_.heroObject().position().x;
    const char* toward = dx < 0 ? "ButtonLeft" : "ButtonRight";
    if (std::abs(dx) >= kBoltReach) {
      Hold(toward);
      return true;
    }
    Hold("");
    const bool facesLeft = g_.heroObject().get<eng::Sprite>()->flipX;
    if ((dx < 0) != facesLeft) {
      g_.tap(toward);
    } else if (!g_.hero().isAttack) {
      g_.tap("ButtonAttack");
    } else {
      g_.frames(1);
    }
    return true;
  }

  /// One frame of walking toward the nearest coin on the ground, holding the arrow button
  /// down. False (and no frame run) when no coin lies there.
  bool CollectStep() {
    eng::Object* c = NearestGroundCoin();
    if (!c) {
      Hold("");
      return false;
    }
    const float dx = c->position().x - g_.heroObject().position().x;
    Hold(dx < 0 ? "ButtonLeft" : "ButtonRight");
    return true;
  }

  /// Lets go of any held arrow, then runs a frame. Frames with nothing to do.
  void Idle() {
    Hold("");
    g_.frames(1);
  }

  /// True while image `name` of the play canvas is drawn.
  bool Shown(const char* name) {
    eng::Object* o = g_.scene().find(name);
    auto* image = o ? o->get<eng::UiImage>() : nullptr;
    return image && image->enabled;
  }

 private:
  /// Keeps the arrow `button` pressed ("" for none), one frame per change of finger.
  void Hold(const std::string& button) {
    if (held_ == button) {
      if (!button.empty()) g_.frames(1);
      return;
    }
    if (!held_.empty()) g_.release(held_);
    held_ = button;
    if (!held_.empty()) g_.press(held_);
  }

  static constexpr float kBoltReach = 9;     ///< fire only at monsters this close
  static constexpr float kGroundReach = -3;  ///< coins below this height lie on the ground
  static constexpr float kFieldHalf = 22;    ///< coins inside the walls
  test::GameSandbox& g_;
  std::string held_;
};

}  // namespace scenario
