#pragma once
// An object template: a stored object tree from which copies are made.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

struct Template {
  std::string name;
  /// The tree's objects; objects[0] is the root, the rest hang beneath it.
  std::vector<std::unique_ptr<Object>> objects;
  Object& root() const { return *objects.front(); }
};

}  // namespace eng
