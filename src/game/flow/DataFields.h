#pragma once
// Reading and writing a behaviour's designer fields by name, for the few places where one
// behaviour must touch a field that several unrelated kinds share (every monster's `health`
// and `power`, every pickup's `isTestItem`) without knowing each kind.
#include <string_view>

namespace eng {
class Component;
class Object;
}  // namespace eng

namespace game {

/// The field `name` of the first component of `o` that has a field of that name and type, or
/// null when none has.
float* FloatField(const eng::Object& o, std::string_view name);
int* IntField(const eng::Object& o, std::string_view name);
bool* BoolField(const eng::Object& o, std::string_view name);

}  // namespace game
