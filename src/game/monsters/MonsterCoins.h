#pragma once
// The coin drop of a dead monster: coins come out one every 0.1 s, each with the chance the
// kind's table gives for it, until a draw fails or the table ends; then the monster is
// counted off the round (the game state's `monster_lives` falls by one) and removed.
//
// Use from a monster behaviour (every kind the same):
//   std::array<float, 10> drop_table_coin = kGoblinCoins;  int count_drop = 0;
//   void DropCoin() { DropNextCoin(*this, drop_table_coin, count_drop, drop_item_coin); }
//   ENG_OPERATION(Kind, DropCoin);
// and start the chain once, from the decision step: callLater("DropCoin", kFirstCoinDelay).
// A monster removed before its chain ends is not counted off: its pending call goes with it.
#include <array>

#include "engine/core/Fields.h"

namespace eng {
class Behaviour;
}

namespace game {

/// Chance in percent of the 1st, 2nd, ... 10th coin.
using CoinTable = std::array<float, 10>;
inline constexpr CoinTable kGoblinCoins{100, 40, 20, 15, 15, 0, 0, 0, 0, 0};
inline constexpr CoinTable kImpCoins = kGoblinCoins;
inline constexpr CoinTable kGoblinRedCoins{100, 100, 70, 35, 20, 15, 15, 0, 0, 0};
inline constexpr CoinTable kImpFireCoins{100, 75, 30, 20, 15, 0, 0, 0, 0, 0};
inline constexpr CoinTable kOrcCoins{100, 100, 100, 90, 80, 40, 30, 30, 15, 15};
inline constexpr CoinTable kEntCoins = kOrcCoins;

/// Seconds from the after-death state to the first draw, and between draws.
inline constexpr float kFirstCoinDelay = 0.1f;
inline constexpr float kCoinInterval = 0.1f;

/// One draw of the chain (the kind's DropCoin): a coin 0.6 above the monster, popped up and
/// to one of five sides by a force over the next physics step, and the next "DropCoin" in
/// 0.1 s; or, on a failed draw or after the tenth coin, the count-off and the removal.
void DropNextCoin(eng::Behaviour& monster, const CoinTable& drop_table_coin, int& count_drop,
                  const eng::TemplateRef& drop_item_coin);

}  // namespace game
