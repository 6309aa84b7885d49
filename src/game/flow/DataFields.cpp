/*
 * Finds a designer field by name and type by running each component's own fields() with a visitor
 * that records the matching address, so the returned pointer leads to the live value the component
 * listed and writing through it changes that value.
 */
#include "game/flow/DataFields.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace game {

namespace {

template <class T>
class Finder : public eng::FieldVisitorBase {
 public:
  explicit Finder(std::string_view name) : name_(name) {}
  using eng::FieldVisitorBase::field;
  void field(const char* name, T& v) override {
    // The first match stays if a component lists the name again.
    if (!found && name_ == name) found = &v;
  }
  T* found = nullptr;

 private:
  std::string_view name_;
};

template <class T>
T* Find(const eng::Object& o, std::string_view name) {
  for (const auto& c : o.components()) {
    Finder<T> f(name);
    c->fields(f);
    if (f.found) return f.found;
  }
  return nullptr;
}

}  // namespace

float* FloatField(const eng::Object& o, std::string_view name) { return Find<float>(o, name); }
int* IntField(const eng::Object& o, std::string_view name) { return Find<int>(o, name); }
bool* BoolField(const eng::Object& o, std::string_view name) { return Find<bool>(o, name); }

}  // namespace game
