/*
 * Builds object trees from JSON, either from scratch or by copying a template's tree and changing
 * the copy's root. Each new object goes into the caller's list, which owns it, before its children
 * do. For each component the fields are applied first, then assets are loaded, and last the
 * animation states it waits on are looked up in the Animator's graph. That order matters, since
 * each stage uses what the one before it left. References written in the data pile up in refs_
 * over all reads, for a later check.
 */
#include "engine/assets/ObjectReader.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/physics/LayerMatrix.h"

namespace eng {

namespace {

// Largest scale an object may be given in data, either way: a thousandfold is beyond any
// level's need, and with the largest collider keeps the physics' sums finite.
constexpr double kMaxScale = 1000;

// A number is taken as the layer itself, and a string is looked up in the layer matrix, so layer
// names must have been applied before objects that use them are read.
int readLayer(const JsonNode& n) {
  if (n.json().is_number()) return n.integer(0, LayerMatrix::kLayers - 1);
  const std::string& name = n.string();
  int layer = LayerMatrix::find(name);
  if (layer < 0) {
    std::string known;
    for (int i = 0; i < LayerMatrix::kLayers; ++i)
      if (!LayerMatrix::name(i).empty())
        known += (known.empty() ? "" : ", ") + LayerMatrix::name(i);
    n.fail("a layer name from layers.json (" + known + ") or a number 0..31, got \"" + name + "\"");
  }
  return layer;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

}  // namespace

ObjectReader::ObjectReader(Assets& assets, JsonFieldReader::TemplateLookup templates)
    : assets_(assets), templates_(std::move(templates)) {}

Object& ObjectReader::readObject(const JsonNode& node, Objects& out, Object* parent) {
  node.allowOnly({"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                  "children"});
  // The outermost object is read at depth 0, so 32 levels pass, counting that object, and a 33rd
  // fails.
  if (depth_ >= kMaxDepth)
    node.fail("at most " + std::to_string(kMaxDepth) + " levels of nested children");
  out.push_back(std::make_unique<Object>(node.at("name").nonEmptyString()));
  // Stays valid while the children below are added: the list may move its pointers as it grows,
  // but not the objects they own.
  Object& o = *out.back();
  if (parent) o.setParent(parent);
  readCommon(node, o);
  if (auto list = node.find("components")) readComponents(*list, o);
  if (auto kids = node.find("children")) {
    ++depth_;
    for (const JsonNode& kid : kids->items()) readObject(kid, out, &o);
    --depth_;
  }
  return o;
}

// A key that is absent leaves the object's value alone: the default for a new object, the
// template's value for a placed copy.
void ObjectReader::readCommon(const JsonNode& node, Object& o) const {
  if (auto n = node.find("tag")) o.setTag(n->nonEmptyString());
  if (auto n = node.find("layer")) o.setLayer(readLayer(*n));
  if (auto n = node.find("active")) o.setActive(n->boolean());
  Transform& t = o.local();
  // A given vector replaces all three parts: a placement at [3, 4] gets z 0 even if the template
  // had another z. For scale below, a missing z becomes 1.
  if (auto n = node.find("position")) t.localPosition = n->vec3();
  if (auto n = node.find("rotation")) t.localRotation = n->number();
  if (auto n = node.find("scale")) t.localScale = n->vec3(1.0f, Range{-kMaxScale, kMaxScale});
}

void ObjectReader::readComponents(const JsonNode& list, Object& o) {
  std::vector<JsonNode> nodes = list.items();
  for (const JsonNode& n : nodes) {
    n.expectObject();
    JsonNode cls = n.at("class");
    auto c = Registry::instance().make(cls.nonEmptyString());
    if (!c) cls.fail("a registered component class, got \"" + cls.string() + "\"");
    // "class" is named as the caller's key, or apply() would report it as a key that no field
    // used.
    JsonFieldReader fields(n, templates_, {"class"});
    fields.apply(*c);
    keepRefs(fields);
    o.addComponent(std::move(c));
  }
  // Assets once every component is in place: a component may look at its neighbours.
  for (std::size_t i = 0; i < nodes.size(); ++i) loadAssets(*o.components()[i], nodes[i]);
  // A separate pass, so that an Animator listed after the component that waits on it has loaded
  // its assets before its graph is asked for.
  for (std::size_t i = 0; i < nodes.size(); ++i) checkAnimStates(*o.components()[i], nodes[i]);
}

void ObjectReader::loadAssets(Component& c, const JsonNode& where) {
  const DataPlace& at = where.place();
  // Whatever goes wrong is thrown again with the component's place in this data. An
  // AssetFieldError names its field, so the path can go one step further, to that key.
  try {
    c.loadAssets(assets_);
  } catch (const AssetFieldError& e) {
    throw DataError(at.file, at.path + JsonNode::pathStep(e.field()), e.what());
  } catch (const DataError& e) {
    throw DataError(at.file, at.path, std::string("assets that load: ") + e.what());
  } catch (const std::exception& e) {
    throw DataError(at.file, at.path,
                    std::string("usable values for ") + c.className() + ": " + e.what());
  }
}

void ObjectReader::checkAnimStates(const Component& c, const JsonNode& where) const {
  std::vector<std::string> states;
  c.usedAnimStates(states);
  // A component that waits on no states needs no Animator.
  if (states.empty()) return;
  const Animator* animator = c.object().get<Animator>();
  const AnimGraph* graph = animator ? animator->graph() : nullptr;
  if (!graph)
    where.fail(std::string("an Animator with a graph on the same object: ") + c.className() +
               " waits on animation state '" + states.front() + "'");
  for (const auto& s : states) {
    if (graph->stateIndex(s) >= 0) continue;
    std::vector<std::string> names;
    for (const auto& st : graph->states) names.push_back(st.name);
    where.fail(std::string("animation state '") + s + "' (which " + c.className() +
               " waits on) in graph '" + graph->name + "' (states: " + joined(names) + ")");
  }
}

// Copied out because the field reader is a local of the caller and its list goes with it.
void ObjectReader::keepRefs(const JsonFieldReader& r) {
  refs_.insert(refs_.end(), r.objectRefs().begin(), r.objectRefs().end());
}

Object& ObjectReader::readPlacement(const JsonNode& node, Objects& out) {
  node.allowOnly(
      {"template", "name", "position", "rotation", "scale", "active", "tag", "layer", "fields"});
  JsonNode ref = node.at("template");
  const Template& tpl = templates_(ref.nonEmptyString(), ref);
  // Changes go to the copy, so the template stays as it was for later placements.
  Object& root = copyTree(tpl.root(), out);
  // Handled here because readCommon() does not read the name; readObject() takes it when creating
  // the object.
  if (auto n = node.find("name")) root.setName(n->nonEmptyString());
  readCommon(node, root);
  if (auto f = node.find("fields")) applyOverrides(*f, root);
  return root;
}

void ObjectReader::applyOverrides(const JsonNode& fields, Object& root) {
  for (const auto& member : fields.members()) {
    const std::string& cls = member.first;
    const JsonNode& values = member.second;
    auto& comps = root.components();
    // Finds the first component of the class; if the root has several, the later ones keep the
    // template's values.
    auto it = std::find_if(comps.begin(), comps.end(),
                           [&](const auto& c) { return cls == c->className(); });
    if (it == comps.end()) {
      std::vector<std::string> names;
      names.reserve(comps.size());
      for (const auto& c : comps) names.emplace_back(c->className());
      values.fail("a component class on the template's root (" +
                  (names.empty() ? std::string("it has none") : joined(names)) + "), not '" + cls +
                  "'");
    }
    JsonFieldReader reader(values, templates_);
    reader.apply(**it);
    keepRefs(reader);
    loadAssets(**it, values);
  }
  // Checks every component of the root, not just the overridden ones: new values on one may no
  // longer suit another, as when an Animator's graph is replaced.
  for (const auto& c : root.components()) checkAnimStates(*c, fields);
}

// The parent is added before its children, giving the same order as readObject(). References held
// by the copied components are not added to refs_.
Object& ObjectReader::copyTree(const Object& proto, Objects& out, Object* parent) {
  out.push_back(std::make_unique<Object>(proto.name()));
  Object& o = *out.back();
  if (parent) o.setParent(parent);
  o.setTag(proto.tag());
  o.setLayer(proto.layer());
  o.setActive(proto.activeSelf());
  o.local() = proto.local();
  for (const auto& c : proto.components()) o.addComponent(c->clone());
  for (const Object* kid : proto.children()) copyTree(*kid, out, &o);
  return o;
}

}  // namespace eng
