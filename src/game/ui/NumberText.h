#pragma once
// Numbers as the game shows them: the same on every machine, whatever its language settings.
#include <string>

namespace game {

/// `v` rounded to one decimal, with at least one digit before a point and exactly one after:
/// 2 gives "2.0", 0.5 "0.5", 12.34 "12.3", -0.04 "0.0". Not finite: "0.0".
std::string OneDecimal(float v);

}  // namespace game
