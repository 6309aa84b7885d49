#pragma once
// The game's named physics layers, as the game's rules number them: what both the built-in
// defaults and the project's layers.json must give.
#include <utility>

namespace test {

inline constexpr std::pair<int, const char*> kGameLayers[] = {{0, "Default"},
                                                              {3, "Player"},
                                                              {6, "Monster"},
                                                              {7, "Effect"},
                                                              {8, "Platform"},
                                                              {9, "MonsterEffect"},
                                                              {10, "PlatformFloating"},
                                                              {11, "Door"},
                                                              {12, "Core"},
                                                              {13, "Pickup"},
                                                              {14, "Item"}};

}  // namespace test
