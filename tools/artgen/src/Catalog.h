#pragma once
// Every sprite sheet of the game, in a fixed order.
#include <string_view>
#include <vector>

#include "Sheet.h"

namespace art {

class Catalog {
 public:
  /// All sheets; sheet names are unique.
  static std::vector<Sheet> all();
  /// The sheet named `name`, or nullptr.
  static const Sheet* find(const std::vector<Sheet>& sheets, std::string_view name);
};

}  // namespace art
