/*
 * Keeps reset callbacks and runs them in registration order.
 */
#include "engine/core/GlobalState.h"

#include <vector>

namespace eng {

namespace {
std::vector<std::function<void()>>& resets() {
  // Built on first use, so static initialisers in other files can register in any order.
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

bool GlobalState::onReset(std::function<void()> reset) {
  resets().push_back(std::move(reset));
  return true;
}

void GlobalState::resetAll() {
  for (auto& r : resets()) r();
}

}  // namespace eng
