/*
 * Turns the JSON tree of an animation graph into an AnimGraph, replacing the names of states and
 * parameters with the indices the Animator works with. Parameters and states are read before the
 * entry and the transitions, because those look names up in the graph built so far. A problem is
 * reported through the JSON node that holds it, along with what was expected there.
 */
#include "engine/assets/AnimGraphReader.h"

namespace eng {

namespace {
constexpr const char* kAnyState = "any";

std::string stateList(const AnimGraph& g) {
  std::string out;
  for (const auto& s : g.states) out += (out.empty() ? "" : ", ") + s.name;
  return out;
}
}  // namespace

AnimGraph AnimGraphReader::read(const JsonNode& root, const FrameCheck& frames) {
  root.allowOnly({"name", "parameters", "entry", "states", "transitions"});
  AnimGraph g;
  g.name = root.at("name").string();
  if (auto p = root.find("parameters")) readParameters(*p, g);
  JsonNode states = root.at("states");
  for (const JsonNode& s : states.items()) {
    AnimState st = readState(s, frames);
    // Looked up before the push, so a state cannot match itself. Names must be unique because
    // stateIndex gives the first match, and a second state of that name could not be reached.
    if (g.stateIndex(st.name) >= 0)
      s.at("name").fail("a state name not used before, got \"" + st.name + "\"");
    g.states.push_back(std::move(st));
  }
  if (g.states.empty()) states.fail("at least one state");
  // Without an entry the index stays 0, the first state listed, which exists because an empty list
  // has been refused above.
  if (auto e = root.find("entry")) g.entryState = stateAt(*e, g);
  // File order is kept and matters: within the "any" transitions, and within those of the current
  // state, the Animator takes the first that holds.
  if (auto t = root.find("transitions"))
    for (const JsonNode& n : t->items()) g.transitions.push_back(readTransition(n, g));
  return g;
}

void AnimGraphReader::readParameters(const JsonNode& n, AnimGraph& g) {
  for (const auto& [name, value] : n.members()) {
    AnimParameter p;
    p.name = name;
    if (name.empty()) value.fail("a parameter name that is not empty");
    // Both kinds end up as an int, as the Animator keeps all values in one int vector; the type
    // recorded here tells them apart later.
    if (value.json().is_boolean()) {
      p.type = AnimParameter::Type::Bool;
      p.defaultValue = value.boolean() ? 1 : 0;
    } else if (value.json().is_number_integer()) {
      p.type = AnimParameter::Type::Int;
      p.defaultValue = value.integer();
    } else {
      value.fail("a bool or integer default for parameter '" + name + "'");
    }
    g.parameters.push_back(std::move(p));
  }
}

AnimState AnimGraphReader::readState(const JsonNode& n, const FrameCheck& frames) {
  n.allowOnly({"name", "frames", "length", "loop", "speed"});
  AnimState s;
  JsonNode name = n.at("name");
  s.name = name.nonEmptyString();
  if (s.name == kAnyState) name.fail("a state name other than \"any\" (it means every state)");
  if (auto f = n.find("frames"))
    for (const JsonNode& frame : f->items()) {
      frames(frame.nonEmptyString(), frame);
      s.clip.frames.push_back(frame.string());
    }
  if (auto l = n.find("length")) s.clip.length = l->number(Range::size());
  if (auto l = n.find("loop")) s.clip.loop = l->boolean();
  if (auto sp = n.find("speed")) s.speed = sp->number(Range::atLeast(0));
  return s;
}

AnimTransition AnimGraphReader::readTransition(const JsonNode& n, const AnimGraph& g) {
  n.allowOnly({"from", "to", "when", "exitTime"});
  AnimTransition t;
  JsonNode from = n.at("from");
  // "any" is tested before the lookup, since it is no state's name and stateAt would refuse it.
  t.from = from.string() == kAnyState ? AnimTransition::kAnyState : stateAt(from, g);
  t.to = stateAt(n.at("to"), g);
  if (auto w = n.find("when"))
    for (const JsonNode& c : w->items()) t.conditions.push_back(readCondition(c, g));
  // Counted in clip lengths, not seconds: with a length of 0.5 and speed 1, an exitTime of 2 waits
  // for 1 second in the state.
  if (auto e = n.find("exitTime")) t.exitTime = e->number(Range::atLeast(0));
  return t;
}

AnimCondition AnimGraphReader::readCondition(const JsonNode& n, const AnimGraph& g) {
  n.allowOnly({"param", "is", "equals", "notEquals", "greater", "less"});
  JsonNode param = n.at("param");
  AnimCondition c;
  c.parameter = g.parameterIndex(param.string());
  if (c.parameter < 0) {
    std::string known;
    for (const auto& p : g.parameters) known += (known.empty() ? "" : ", ") + p.name;
    param.fail("a parameter of the graph (" + (known.empty() ? "it has none" : known) +
               "), got \"" + param.string() + "\"");
  }
  const AnimParameter& p = g.parameters[static_cast<std::size_t>(c.parameter)];
  static const std::pair<const char*, AnimCondition::Op> kCompare[] = {
      {"equals", AnimCondition::Op::Equals},
      {"notEquals", AnimCondition::Op::NotEquals},
      {"greater", AnimCondition::Op::Greater},
      {"less", AnimCondition::Op::Less}};
  int tests = 0;
  if (auto is = n.find("is")) {
    if (p.type != AnimParameter::Type::Bool)
      is->fail("\"equals\", \"notEquals\", \"greater\" or \"less\" for int parameter '" + p.name +
               "'");
    c.op = is->boolean() ? AnimCondition::Op::IsTrue : AnimCondition::Op::IsFalse;
    ++tests;
  }
  for (const auto& [key, op] : kCompare) {
    auto v = n.find(key);
    if (!v) continue;
    if (p.type != AnimParameter::Type::Int)
      v->fail("\"is\": true or false for bool parameter '" + p.name + "'");
    c.op = op;
    c.value = v->integer();
    ++tests;
  }
  // A condition holds a single op and value, so {"greater": 2, "less": 5} counts two tests and is
  // refused. Such a range takes two entries in "when", which must all hold.
  if (tests != 1)
    n.fail(
        "exactly one test of the parameter: \"is\", \"equals\", \"notEquals\", \"greater\" or "
        "\"less\"");
  return c;
}

int AnimGraphReader::stateAt(const JsonNode& n, const AnimGraph& g) {
  int i = g.stateIndex(n.string());
  if (i < 0) n.fail("a state of the graph (" + stateList(g) + "), got \"" + n.string() + "\"");
  return i;
}

}  // namespace eng
