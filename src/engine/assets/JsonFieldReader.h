#pragma once
// Applies a component's JSON object to the component through its fields(visitor): each field
// the class visits takes its value from the key of the same name, with the type checked and
// every number held to the field's range (Range.h: finite and within ±Range::kLimit unless
// the field states its own); a key that no field uses is an error.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/JsonNode.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace eng {

class JsonFieldReader : public FieldVisitor {
 public:
  /// Finds a template named in data ("@Name"), failing at the place it was named.
  using TemplateLookup =
      std::function<const Template&(const std::string& name, const JsonNode& at)>;
  /// An object reference written in data, for checks once the whole scene is known.
  struct WrittenRef {
    std::string name;
    DataPlace place;
  };

  /// `object` is the component's JSON object; keys in `skip` belong to the caller ("class").
  JsonFieldReader(const JsonNode& object, TemplateLookup templates,
                  std::vector<std::string> skip = {});

  /// Reads every field of `c` the object gives, then fails on a key no field used.
  void apply(Component& c);
  const std::vector<WrittenRef>& objectRefs() const { return refs_; }

  void field(const char* name, bool& v) override;
  void field(const char* name, int& v) override;
  void field(const char* name, float& v) override;
  void field(const char* name, std::string& v) override;
  void field(const char* name, Vec2& v) override;
  void field(const char* name, Vec3& v) override;
  void field(const char* name, Color& v) override;
  void field(const char* name, TemplateRef& v) override;
  void field(const char* name, ObjectRef& v) override;
  void field(const char* name, Choice v) override;
  void field(const char* name, std::vector<int>& v) override;
  void field(const char* name, std::vector<float>& v) override;
  void field(const char* name, std::vector<std::string>& v) override;
  void field(const char* name, std::vector<TemplateRef>& v) override;
  void field(const char* name, std::vector<ObjectRef>& v) override;
  void field(const char* name, Cells<int> v) override;
  void field(const char* name, Cells<float> v) override;
  void field(const char* name, Cells<std::string> v) override;
  void field(const char* name, int& v, Range r) override;
  void field(const char* name, float& v, Range r) override;
  void field(const char* name, Vec2& v, Range r) override;
  void field(const char* name, Vec3& v, Range r) override;
  void field(const char* name, std::vector<int>& v, Range r) override;
  void field(const char* name, std::vector<float>& v, Range r) override;
  void field(const char* name, Cells<int> v, Range r) override;
  void field(const char* name, Cells<float> v, Range r) override;

 private:
  /// Checks the shape of a Cells field's value and reads its values, row after row, with
  /// `read`; nothing is stored unless the whole value is good.
  template <class T, class Read>
  void readCells(const char* name, Cells<T> v, Read read);
  /// The value given for field `name`, if any; marks the key as used.
  std::optional<JsonNode> take(const char* name);
  void readTemplate(const JsonNode& n, TemplateRef& v);
  void readObject(const JsonNode& n, ObjectRef& v);

  JsonNode object_;
  TemplateLookup templates_;
  std::vector<std::string> used_;
  std::vector<std::string> visited_;
  std::vector<WrittenRef> refs_;
};

}  // namespace eng
