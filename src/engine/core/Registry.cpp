/*
 * Looks up component classes by name to make them, and runs operations on a component by name
 * through its class's entry.
 */
#include "engine/core/Registry.h"

namespace eng {

Registry& Registry::instance() {
  static Registry r;
  return r;
}

// An entry without a factory counts as not found: addOperation can create an entry before add has
// set make, and make() calls that pointer unchecked.
const Registry::ClassInfo* Registry::find(std::string_view className) const {
  auto it = classes_.find(className);
  return it == classes_.end() || !it->second.make ? nullptr : &it->second;
}

bool Registry::invoke(Component& c, std::string_view op) const {
  auto it = classes_.find(std::string_view(c.className()));
  if (it == classes_.end()) return false;
  auto o = it->second.operations.find(op);
  if (o == it->second.operations.end()) return false;
  o->second(c);
  return true;
}

bool Registry::hasOperation(std::string_view className, std::string_view op) const {
  auto it = classes_.find(className);
  return it != classes_.end() && it->second.operations.count(op) > 0;
}

std::unique_ptr<Component> Registry::make(std::string_view className) const {
  const ClassInfo* c = find(className);
  return c ? c->make() : nullptr;
}

}  // namespace eng
