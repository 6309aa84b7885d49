#pragma once
// Builds trees of unattached objects from the object schema that templates and scenes share
// (name, tag, layer, active, transform, components with their fields, children), and the
// template placements of scenes. Each component's assets are looked up as it is read.
#include <memory>
#include <vector>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/JsonNode.h"
#include "engine/core/Object.h"

namespace eng {

class Assets;

class ObjectReader {
 public:
  using Objects = std::vector<std::unique_ptr<Object>>;
  /// Deepest nesting of children accepted in one file.
  static constexpr int kMaxDepth = 32;

  ObjectReader(Assets& assets, JsonFieldReader::TemplateLookup templates);

  /// Reads an object and everything beneath it into `out` (the object first, then its
  /// children depth-first), under `parent` if given.
  Object& readObject(const JsonNode& node, Objects& out, Object* parent = nullptr);
  /// Reads a scene's {"template": ...} entry: a copy of the template's tree with the entry's
  /// name, transform, flags and per-class field overrides applied to the copy's root.
  Object& readPlacement(const JsonNode& node, Objects& out);
  /// Copies a tree of unattached objects, components cloned, into `out`.
  static Object& copyTree(const Object& proto, Objects& out, Object* parent = nullptr);

  /// "#name" references written in what was read (not those inside placed templates).
  const std::vector<JsonFieldReader::WrittenRef>& objectRefs() const { return refs_; }

 private:
  void readCommon(const JsonNode& node, Object& o) const;
  void readComponents(const JsonNode& list, Object& o);
  void applyOverrides(const JsonNode& fields, Object& root);
  void loadAssets(Component& c, const JsonNode& where);
  void checkAnimStates(const Component& c, const JsonNode& where) const;
  void keepRefs(const JsonFieldReader& r);

  Assets& assets_;
  JsonFieldReader::TemplateLookup templates_;
  std::vector<JsonFieldReader::WrittenRef> refs_;
  int depth_ = 0;
};

}  // namespace eng
