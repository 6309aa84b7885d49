/*
 * Turns JSON text into a tree of values and reads checked values out of it. The parser reports
 * each step to a callback that refuses repeated keys and too deep nesting while the tree is still
 * being built. The caller keeps the finished tree, and nodes point into it. From a root node,
 * at(), find(), items() and members() give further nodes whose path is one step longer, so a
 * reader that meets a wrong value can name the exact spot. A failed check throws, so the lines
 * after it can rely on what was checked.
 */
#include "engine/assets/JsonNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

namespace eng {

namespace {

using Json = nlohmann::json;

// Keeps the JSON path of the value being parsed, so that a key written twice in one object
// (the parser would silently keep the last) can be reported where it is.
class DuplicateKeyCheck {
 public:
  explicit DuplicateKeyCheck(const std::string& file) : file_(file) {}

  // Called by the parser for each opening, closing, key and plain value. Returning true keeps the
  // value in the tree; refusal is by exception instead.
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        // Counted before the new frame is pushed, because the opening value is itself an element
        // of the array around it. It also comes before the depth check, so that the error's path
        // has the right index.
        countElement();
        // Refused as it opens: deeper data would be built in memory before anything read it.
        if (open_.size() >= JsonNode::kMaxDepth)
          throw DataError(
              file_, path(),
              "arrays and objects nested at most " + std::to_string(JsonNode::kMaxDepth) + " deep");
        // The index starts at -1, so the first element counted in an array becomes 0.
        open_.push_back({event == E::object_start, {}, -1, {}});
        break;
      case E::object_end:
      case E::array_end:
        open_.pop_back();
        break;
      case E::key: {
        Frame& f = open_.back();
        f.key = parsed.get<std::string>();
        // The frame already holds the new key here, so path() ends in the key that repeats.
        if (!f.keys.insert(f.key).second)
          throw DataError(file_, path(), "each key once per object, but '" + f.key + "' repeats");
        break;
      }
      case E::value:
        countElement();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool object;
    std::string key;
    long index;
    std::set<std::string> keys;
  };
  void countElement() {
    // Members of an object are placed by their key and a root value has no frame, so neither is
    // counted.
    if (!open_.empty() && !open_.back().object) ++open_.back().index;
  }
  std::string path() const {
    std::string p;
    // One step per open frame: in {"a": [5, {"b": 1, "b": 2}]} the second "b" is reported at
    // "/a/1/b".
    for (const Frame& f : open_)
      p += f.object ? JsonNode::pathStep(f.key) : "/" + std::to_string(f.index);
    return p;
  }

  const std::string& file_;
  std::vector<Frame> open_;
};

std::string shownString(std::string_view s) {
  constexpr std::size_t kShown = 40;
  if (s.size() > kShown) return "\"" + std::string(s.substr(0, kShown)) + "...\"";
  return "\"" + std::string(s) + "\"";
}

}  // namespace

JsonNode::JsonNode(const nlohmann::json& value, DataPlace place)
    : value_(&value), place_(std::move(place)) {}

nlohmann::json JsonNode::parse(std::string_view text, const std::string& file) {
  DuplicateKeyCheck check(file);
  try {
    // Passed by reference so that the parser works on this one check, with its stack of open
    // frames, and not on a copy.
    return Json::parse(text.begin(), text.end(), std::ref(check));
  } catch (const Json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ...";
    // a number too large for any type ("out_of_range.406") is bad text as well.
    std::string what = e.what();
    // The library's bracketed tag is cut off by skipping the two characters of "] "; a message
    // without one is shown whole.
    auto at = what.find("] ");
    throw DataError(
        file, "",
        "well-formed JSON (" + (at == std::string::npos ? what : what.substr(at + 2)) + ")");
  }
}

// One pass over the characters, so the '~' of an escape just written is not escaped again: "a/b~c"
// becomes "/a~1b~0c".
std::string JsonNode::pathStep(std::string_view key) {
  std::string out = "/";
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Does not return. Callers depend on that: at() would otherwise go on to dereference the end
// iterator.
void JsonNode::fail(std::string expected) const { place_.fail(std::move(expected)); }

// Arrays, objects and null are shown by type name alone, which keeps a large value out of the
// message.
std::string JsonNode::describe() const {
  const Json& v = *value_;
  if (v.is_string()) return "string " + shownString(v.get_ref<const std::string&>());
  if (v.is_number() || v.is_boolean()) return std::string(v.type_name()) + " " + v.dump();
  return v.type_name();
}

JsonNode JsonNode::child(std::string_view key, const nlohmann::json& v) const {
  return JsonNode(v, {place_.file, place_.path + pathStep(key)});
}

void JsonNode::expectObject() const {
  if (!value_->is_object()) fail("an object, got " + describe());
}

void JsonNode::allowOnly(std::initializer_list<std::string_view> allowed) const {
  expectObject();
  for (const auto& item : value_->items()) {
    if (std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end()) continue;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    child(item.key(), item.value()).fail("one of the keys " + list + ", not '" + item.key() + "'");
  }
}

// Answers false for a value that is not an object, where at() and find() fail.
bool JsonNode::has(std::string_view key) const {
  return value_->is_object() && value_->contains(key);
}

JsonNode JsonNode::at(std::string_view key) const {
  expectObject();
  auto it = value_->find(key);
  // The temporary node exists to carry the path of the missing key; its value is merely the
  // enclosing object and is not read.
  if (it == value_->end())
    JsonNode(*value_, {place_.file, place_.path + pathStep(key)})
        .fail("the required key '" + std::string(key) + "'");
  return child(key, *it);
}

// A key written with null counts as present: the result is a node holding null, and a typed read
// of it then fails.
std::optional<JsonNode> JsonNode::find(std::string_view key) const {
  expectObject();
  auto it = value_->find(key);
  if (it == value_->end()) return std::nullopt;
  return child(key, *it);
}

std::vector<JsonNode> JsonNode::items() const {
  if (!value_->is_array()) fail("an array, got " + describe());
  std::vector<JsonNode> out;
  out.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i)
    out.emplace_back((*value_)[i], DataPlace{place_.file, place_.path + "/" + std::to_string(i)});
  return out;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::members() const {
  expectObject();
  std::vector<std::pair<std::string, JsonNode>> out;
  for (const auto& item : value_->items())
    out.emplace_back(item.key(), child(item.key(), item.value()));
  return out;
}

bool JsonNode::boolean() const {
  if (!value_->is_boolean()) fail("true or false, got " + describe());
  return value_->get<bool>();
}

int JsonNode::integer(int min, int max) const {
  const Json& v = *value_;
  std::string range = min == INT_MIN && max == INT_MAX
                          ? std::string("int range")
                          : std::to_string(min) + ".." + std::to_string(max);
  // Goes by how the number was written: 3.0 is stored as a floating-point number and is refused,
  // though its value is whole.
  if (!v.is_number_integer()) fail("an integer in " + range + ", got " + describe());
  std::int64_t n = 0;
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    // Clamped, since a plain cast could wrap: 18446744073709551615 would become -1 and pass as an
    // int. As INT64_MAX it fails the range check below.
    n = u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u);
  } else {
    n = v.get<std::int64_t>();
  }
  if (n < min || n > max) fail("an integer in " + range + ", got " + describe());
  return static_cast<int>(n);
}

float JsonNode::number(Range r) const {
  const Json& v = *value_;
  if (!v.is_number()) fail("a number in " + r.text() + ", got " + describe());
  double d = v.get<double>();
  // Tested as a double, before narrowing to float, so the limits apply to the value as parsed.
  if (!std::isfinite(d) || !r.holds(d)) fail("a number in " + r.text() + ", got " + describe());
  return static_cast<float>(d);
}

const std::string& JsonNode::string() const {
  if (!value_->is_string()) fail("a string, got " + describe());
  return value_->get_ref<const std::string&>();
}

const std::string& JsonNode::nonEmptyString() const {
  const std::string& s = string();
  if (s.empty()) fail("a non-empty string");
  return s;
}

std::vector<float> JsonNode::numbers(std::size_t minCount, std::size_t maxCount, const char* what,
                                     Range r) const {
  const Json& v = *value_;
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
    fail(std::string(what) + ", got " + describe() +
         (v.is_array() ? " of " + std::to_string(v.size()) : ""));
  std::vector<float> out;
  // Each element is read through its own node, so a bad y in "/position" is reported at
  // "/position/1".
  for (const JsonNode& n : items()) out.push_back(n.number(r));
  return out;
}

Vec2 JsonNode::vec2(Range r) const {
  auto n = numbers(2, 2, "[x, y]", r);
  return {n[0], n[1]};
}

// `defaultZ` is used as given, without being held to `r`.
Vec3 JsonNode::vec3(float defaultZ, Range r) const {
  auto n = numbers(2, 3, "[x, y] or [x, y, z]", r);
  return {n[0], n[1], n.size() > 2 ? n[2] : defaultZ};
}

Color JsonNode::color() const {
  auto n = numbers(3, 4, "[r, g, b] or [r, g, b, a] in 0..1", Range{0, 1});
  return {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

}  // namespace eng
