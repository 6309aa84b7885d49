#pragma once
// A JSON value being read from a data file, together with where it sits: every read checks
// the value's type and range and throws a DataError naming file, JSON path and expectation.
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataError.h"
#include "engine/core/Math.h"
#include "engine/core/Range.h"

namespace eng {

class JsonNode {
 public:
  /// `value` must outlive the node and everything read from it.
  JsonNode(const nlohmann::json& value, DataPlace place);

  /// How deep arrays and objects may lie inside one another: far more than any file of the
  /// game nests (a dozen), and little enough that a few bytes cannot claim much memory.
  static constexpr std::size_t kMaxDepth = 64;

  /// Parses the text of `file`; malformed text fails with its line and column, data nested
  /// deeper than kMaxDepth where it goes deeper.
  static nlohmann::json parse(std::string_view text, const std::string& file);
  /// Appends one JSON-pointer step ("/key", with '~' and '/' escaped).
  static std::string pathStep(std::string_view key);

  const nlohmann::json& json() const { return *value_; }
  const DataPlace& place() const { return place_; }
  [[noreturn]] void fail(std::string expected) const;

  // --- structure -------------------------------------------------------------------
  bool isNull() const { return value_->is_null(); }
  void expectObject() const;
  /// Fails at the first key of this object that is not in `allowed`.
  void allowOnly(std::initializer_list<std::string_view> allowed) const;
  bool has(std::string_view key) const;
  /// The value of a required key; fails at that key when it is missing.
  JsonNode at(std::string_view key) const;
  /// The value of an optional key.
  std::optional<JsonNode> find(std::string_view key) const;
  /// The elements of an array.
  std::vector<JsonNode> items() const;
  /// The members of an object, as (key, value).
  std::vector<std::pair<std::string, JsonNode>> members() const;

  // --- values ----------------------------------------------------------------------
  bool boolean() const;
  /// A JSON integer within [min, max].
  int integer(int min = INT_MIN, int max = INT_MAX) const;
  /// A JSON number within `r`: by default finite and within ±Range::kLimit, as every number
  /// in data must be.
  float number(Range r = {}) const;
  const std::string& string() const;
  /// A string that is not empty.
  const std::string& nonEmptyString() const;
  /// [x, y], each within `r`.
  Vec2 vec2(Range r = {}) const;
  /// [x, y] or [x, y, z], each within `r`; a missing z is `defaultZ`.
  Vec3 vec3(float defaultZ = 0, Range r = {}) const;
  /// [r, g, b] or [r, g, b, a], each 0..1.
  Color color() const;

 private:
  JsonNode child(std::string_view key, const nlohmann::json& v) const;
  std::vector<float> numbers(std::size_t minCount, std::size_t maxCount, const char* what,
                             Range r = {}) const;
  /// "string \"abc\"", "number 1.5", "array" ... for messages.
  std::string describe() const;

  const nlohmann::json* value_;
  DataPlace place_;
};

}  // namespace eng
