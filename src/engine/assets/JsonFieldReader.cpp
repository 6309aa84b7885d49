/*
 * Fills a component's fields from a JSON object. apply calls the component's fields method, which
 * calls back a field overload for each name it knows; take finds the value and notes the name, and
 * a key that is absent leaves the variable at its current value. Once fields returns, keys that
 * nobody asked for are errors. Template references are looked up at once, while object references
 * are kept as pending names and gathered in refs_ to be checked later.
 */
#include "engine/assets/JsonFieldReader.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Template.h"

namespace eng {

namespace {
/// The whole numbers in `r`, as JsonNode::integer takes them.
int integerIn(const JsonNode& n, Range r) {
  // The range is cut to what int can hold before the casts, since converting a double outside int
  // is undefined. Rounding goes inwards: 0.5 to 3.7 allows 1 to 3.
  double lo = std::ceil(std::max(r.min, static_cast<double>(INT_MIN)));
  double hi = std::floor(std::min(r.max, static_cast<double>(INT_MAX)));
  return n.integer(static_cast<int>(lo), static_cast<int>(hi));
}
/// The items of a list that must hold exactly `count`.
std::vector<JsonNode> itemsOf(const JsonNode& n, std::size_t count, const char* what) {
  std::vector<JsonNode> items = n.items();
  if (items.size() != count)
    n.fail("a list of " + std::to_string(count) + " " + what + ", got " +
           std::to_string(items.size()));
  return items;
}
}  // namespace

// The skipped names start out as used, so apply accepts those keys though no field asks for them.
JsonFieldReader::JsonFieldReader(const JsonNode& object, TemplateLookup templates,
                                 std::vector<std::string> skip)
    : object_(object), templates_(std::move(templates)), used_(std::move(skip)) {}

void JsonFieldReader::apply(Component& c) {
  object_.expectObject();
  // Must come before the loop below, which depends on the names gathered during this call. The
  // component's variables are therefore already written when an unknown key is reported.
  c.fields(*this);
  for (const auto& [key, value] : object_.members()) {
    if (std::find(used_.begin(), used_.end(), key) != used_.end()) continue;
    std::string list;
    // Lists the names asked for, present or not, so a misspelling shows its correction: for fields
    // speed and jump, the key "sped" gives "(speed, jump), not 'sped'". Skipped names do not
    // appear.
    for (const auto& f : visited_) list += (list.empty() ? "" : ", ") + f;
    value.fail(std::string("a field of ") + c.className() + " (" +
               (list.empty() ? "it has none" : list) + "), not '" + key + "'");
  }
}

std::optional<JsonNode> JsonFieldReader::take(const char* name) {
  visited_.emplace_back(name);
  auto n = object_.find(name);
  if (n) used_.emplace_back(name);
  return n;
}

// An explicit null clears the reference, unlike an absent key, which leaves it alone.
void JsonFieldReader::readTemplate(const JsonNode& n, TemplateRef& v) {
  if (n.isNull()) {
    v = TemplateRef{};
    return;
  }
  const std::string& s = n.string();
  if (s.size() < 2 || s[0] != '@') n.fail("a template reference \"@Name\", got \"" + s + "\"");
  std::string name = s.substr(1);
  // This look-up may load the template and throw, so it comes before any change to `v`. The
  // address is kept, so the look-up must return a template that outlives the reference.
  v.tpl = &templates_(name, n);
  v.name = std::move(name);
}

void JsonFieldReader::readObject(const JsonNode& n, ObjectRef& v) {
  if (n.isNull()) {
    v = ObjectRef{};
    return;
  }
  const std::string& s = n.string();
  if (s.size() < 2 || s[0] != '#') n.fail("an object reference \"#Name\", got \"" + s + "\"");
  // Starting from an empty reference drops any earlier target before the new name is set.
  v = ObjectRef{};
  v.setPendingName(s.substr(1));
  // The place is kept with the name so that a reference that finds nothing can later be reported
  // at its own field.
  refs_.push_back({v.pendingName(), n.place()});
}

void JsonFieldReader::field(const char* name, bool& v) {
  if (auto n = take(name)) v = n->boolean();
}
void JsonFieldReader::field(const char* name, int& v) { field(name, v, Range{}); }
void JsonFieldReader::field(const char* name, float& v) { field(name, v, Range{}); }
void JsonFieldReader::field(const char* name, int& v, Range r) {
  if (auto n = take(name)) v = integerIn(*n, r);
}
void JsonFieldReader::field(const char* name, float& v, Range r) {
  if (auto n = take(name)) v = n->number(r);
}
void JsonFieldReader::field(const char* name, std::string& v) {
  if (auto n = take(name)) v = n->string();
}
void JsonFieldReader::field(const char* name, Vec2& v) { field(name, v, Range{}); }
void JsonFieldReader::field(const char* name, Vec3& v) { field(name, v, Range{}); }
void JsonFieldReader::field(const char* name, Vec2& v, Range r) {
  if (auto n = take(name)) v = n->vec2(r);
}
void JsonFieldReader::field(const char* name, Vec3& v, Range r) {
  if (auto n = take(name)) v = n->vec3(0, r);
}
void JsonFieldReader::field(const char* name, Color& v) {
  if (auto n = take(name)) v = n->color();
}
void JsonFieldReader::field(const char* name, TemplateRef& v) {
  if (auto n = take(name)) readTemplate(*n, v);
}
void JsonFieldReader::field(const char* name, ObjectRef& v) {
  if (auto n = take(name)) readObject(*n, v);
}

void JsonFieldReader::field(const char* name, Choice v) {
  auto n = take(name);
  if (!n) return;
  const std::string& s = n->string();
  auto it = std::find(v.words.begin(), v.words.end(), s);
  if (it == v.words.end()) {
    std::string list;
    for (const auto& w : v.words) list += (list.empty() ? "\"" : ", \"") + w + "\"";
    n->fail("one of " + list + ", got \"" + s + "\"");
  }
  // The number stored is the word's position, so the third word gives 2, and reordering the words
  // changes what the component receives.
  v.value = static_cast<int>(it - v.words.begin());
}

void JsonFieldReader::field(const char* name, std::vector<int>& v) { field(name, v, Range{}); }
void JsonFieldReader::field(const char* name, std::vector<float>& v) { field(name, v, Range{}); }
void JsonFieldReader::field(const char* name, std::vector<int>& v, Range r) {
  auto n = take(name);
  if (!n) return;
  // Items are gathered aside and moved in at the end, so a bad item leaves the old list whole. The
  // new list replaces the old one rather than adding to it, and an empty one clears it.
  std::vector<int> out;
  for (const JsonNode& e : n->items()) out.push_back(integerIn(e, r));
  v = std::move(out);
}
void JsonFieldReader::field(const char* name, std::vector<float>& v, Range r) {
  auto n = take(name);
  if (!n) return;
  std::vector<float> out;
  for (const JsonNode& e : n->items()) out.push_back(e.number(r));
  v = std::move(out);
}
void JsonFieldReader::field(const char* name, std::vector<std::string>& v) {
  auto n = take(name);
  if (!n) return;
  std::vector<std::string> out;
  for (const JsonNode& e : n->items()) out.push_back(e.string());
  v = std::move(out);
}
void JsonFieldReader::field(const char* name, std::vector<TemplateRef>& v) {
  auto n = take(name);
  if (!n) return;
  std::vector<TemplateRef> out;
  // Each new element is filled in place; the reference from emplace_back is used only within this
  // call, before the vector can grow again. A null item becomes an empty reference.
  for (const JsonNode& e : n->items()) readTemplate(e, out.emplace_back());
  v = std::move(out);
}
void JsonFieldReader::field(const char* name, std::vector<ObjectRef>& v) {
  auto n = take(name);
  if (!n) return;
  std::vector<ObjectRef> out;
  for (const JsonNode& e : n->items()) readObject(e, out.emplace_back());
  v = std::move(out);
}

// Reads a fixed block of cells, whose shape the JSON must match exactly. Zero rows means one flat
// list of `columns` values; otherwise the value is a list of rows.
template <class T, class Read>
void JsonFieldReader::readCells(const char* name, Cells<T> v, Read read) {
  auto n = take(name);
  if (!n) return;
  std::vector<T> out;
  out.reserve(v.size());
  auto readRow = [&](const JsonNode& row) {
    for (const JsonNode& e : itemsOf(row, v.columns, "values")) out.push_back(read(e));
  };
  if (v.rows == 0) {
    readRow(*n);
  } else {
    // Rows are appended one after another: for 2 rows of 3, [[1,2,3],[4,5,6]] becomes 1 to 6, with
    // row 1, column 2 at index 1 * 3 + 2 = 5.
    for (const JsonNode& row : itemsOf(*n, v.rows, "rows")) readRow(row);
  }
  // Written only after every count and value has passed, so an error never leaves the block half
  // changed.
  std::copy(out.begin(), out.end(), v.data);
}

void JsonFieldReader::field(const char* name, Cells<int> v) { field(name, v, Range{}); }
void JsonFieldReader::field(const char* name, Cells<float> v) { field(name, v, Range{}); }
void JsonFieldReader::field(const char* name, Cells<int> v, Range r) {
  readCells(name, v, [r](const JsonNode& e) { return integerIn(e, r); });
}
void JsonFieldReader::field(const char* name, Cells<float> v, Range r) {
  readCells(name, v, [r](const JsonNode& e) { return e.number(r); });
}
void JsonFieldReader::field(const char* name, Cells<std::string> v) {
  readCells(name, v, [](const JsonNode& e) { return e.string(); });
}

}  // namespace eng
