/*
 * Runs one link of a dead monster's coin chain per call. A successful draw moves the monster's own
 * counter on and schedules the next call by name; the last link settles the round's counts and
 * removes the monster.
 */
#include "game/monsters/MonsterCoins.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "game/state/GameState.h"

namespace game {

namespace {
constexpr float kCoinHeight = 0.6f;
/// The pop: (40 k - 80, 200) newtons over one physics step, k one of 0..4.
constexpr float kPopSide = 40, kPopOffset = 80, kPopUp = 200;
constexpr int kPopWays = 5;
}  // namespace

void DropNextCoin(eng::Behaviour& monster, const CoinTable& drop_table_coin, int& count_drop,
                  const eng::TemplateRef& drop_item_coin) {
  eng::Scene& scene = monster.scene();
  eng::Random& random = scene.services().random;
  const bool inTable = count_drop >= 0 && count_drop < static_cast<int>(drop_table_coin.size());
  const float r = random.range(0.0f, 100.0f);
  // Each draw happens only if the ones before it succeeded, so a goblin's third coin has a chance
  // of 1 x 0.4 x 0.2, or 8 %. An entry of 0 ends the chain.
  if (inTable && r < drop_table_coin[static_cast<std::size_t>(count_drop)]) {
    if (drop_item_coin) {
      eng::Object& coin = scene.spawn(
          drop_item_coin, monster.object().position() + eng::Vec3{0, kCoinHeight, 0}, 0);
      const int k = random.range(0, kPopWays);
      if (auto* b = coin.get<eng::Body>())
        b->addForce({kPopSide * static_cast<float>(k) - kPopOffset, kPopUp});
    }
    // The counter moves on even when no coin template is set, so the chain still reaches its end.
    count_drop += 1;
    if (count_drop < static_cast<int>(drop_table_coin.size())) {
      monster.callLater("DropCoin", kCoinInterval);
      return;
    }
  }
  // Reached only by the link that schedules no successor, so a monster is counted off once per
  // chain.
  GameState& state = GameState::of(scene);
  state.monster_lives -= 1;
  state.tally.felled += 1;
  scene.remove(monster.object());
}

}  // namespace game
