#pragma once
// The table of component classes by name, and of the operations that data and delayed calls
// may name ("Class.Operation"). Filled by static registration in each class's source file.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace eng {

class Registry {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  using Operation = std::function<void(Component&)>;
  struct ClassInfo {
    std::string name;
    Factory make = nullptr;
    std::map<std::string, Operation, std::less<>> operations;
  };

  /// The process-wide table. It holds types, not game state: it is filled before main().
  static Registry& instance();

  template <class T>
  ClassInfo& add() {
    ClassInfo& c = classes_[T::kClassName];
    c.name = T::kClassName;
    c.make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    return c;
  }
  template <class T>
  void addOperation(const char* name, void (T::*fn)()) {
    classes_[T::kClassName].operations[name] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
  }

  const ClassInfo* find(std::string_view className) const;
  /// Runs `op` on `c`; false if c's class has no such operation.
  bool invoke(Component& c, std::string_view op) const;
  bool hasOperation(std::string_view className, std::string_view op) const;
  /// A new component of the named class with construction defaults, or null.
  std::unique_ptr<Component> make(std::string_view className) const;

 private:
  std::map<std::string, ClassInfo, std::less<>> classes_;
};

}  // namespace eng

#define ENG_CAT2(a, b) a##b
#define ENG_CAT(a, b) ENG_CAT2(a, b)
/// Registers a component class by its name; once, in the class's source file.
#define ENG_REGISTER(Class) \
  static const bool ENG_CAT(kRegistered_, Class) = (::eng::Registry::instance().add<Class>(), true)
/// Registers an operation callable by name (delayed calls, UI button events).
#define ENG_OPERATION(Class, Op)                                           \
  static const bool ENG_CAT(ENG_CAT(kOperation_, Class), ENG_CAT(_, Op)) = \
      (::eng::Registry::instance().addOperation<Class>(#Op, &Class::Op), true)
