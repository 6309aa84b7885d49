/*
 * Reads the input mapping from JSON and checks each key and pad name against SDL while loading, so
 * a misspelt name is an error at once and not an input that stays dead. read() fetches the file's
 * text and parse() walks its three sections, where readAxis() and readInputs() gather names
 * through append(). Keyboard and pad inputs end up in the same lists, told apart by the pad
 * prefix.
 */
#include "engine/input/InputMap.h"

#include <SDL.h>

#include "engine/assets/Assets.h"
#include "engine/assets/JsonNode.h"

namespace eng {

namespace {

// Changes ASCII letters only, whatever the locale: the bytes of a UTF-8 key name pass through
// untouched.
std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

/// A keyboard key exactly as the input back end names it.
std::string keyName(const JsonNode& n) {
  const std::string& name = n.string();
  SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
  // SDL's look-up ignores case, so the name must also survive the way back: "A" is found, but
  // SDL's name for that key lowers to "a", which differs from "A", and it is refused.
  if (k == SDLK_UNKNOWN || lowerAscii(SDL_GetKeyName(k)) != name)
    n.fail("a lower-case key name such as \"a\", \"1\", \"space\", \"left\" or \"escape\", got \"" +
           name + "\"");
  return name;
}

/// A pad button ("a", "leftshoulder") or a pad axis pushed one way ("leftx-", "righttrigger+").
std::string padInput(const JsonNode& n) {
  const std::string& name = n.string();
  bool known = SDL_GameControllerGetButtonFromString(name.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
  // The length test keeps a lone "-" or "+" from leaving an empty axis name.
  if (!known && name.size() > 1 && (name.back() == '-' || name.back() == '+')) {
    std::string axis = name.substr(0, name.size() - 1);
    SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(axis.c_str());
    // A trigger rests at 0 and moves only upwards, so "righttrigger+" is accepted and
    // "righttrigger-" is not.
    bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    known = a != SDL_CONTROLLER_AXIS_INVALID && (!trigger || name.back() == '+');
  }
  // The look-ups ignore case; the back end reports lower case only.
  if (!known || lowerAscii(name) != name)
    n.fail(
        "a pad button (\"a\", \"x\", \"leftshoulder\", \"dpleft\", \"start\") or a pad axis "
        "and direction (\"leftx-\", \"lefty+\", \"righttrigger+\"), got \"" +
        name + "\"");
  // Without the prefix the pad's "a" could not be told from the keyboard's "a" in a shared list.
  return std::string(InputMap::kPadPrefix) + name;
}

// Adds to what `out` already holds, in file order; a field that is absent adds nothing.
void append(std::vector<std::string>& out, const std::optional<JsonNode>& list,
            std::string (*read)(const JsonNode&)) {
  if (!list) return;
  for (const JsonNode& n : list->items()) out.push_back(read(n));
}

InputMap::Axis readAxis(const std::string& name, const JsonNode& n) {
  n.allowOnly({"negative", "positive", "padNegative", "padPositive", "padAxis", "deadZone"});
  InputMap::Axis a;
  a.name = name;
  append(a.negative, n.find("negative"), keyName);
  append(a.negative, n.find("padNegative"), padInput);
  append(a.positive, n.find("positive"), keyName);
  append(a.positive, n.find("padPositive"), padInput);
  if (auto p = n.find("padAxis")) {
    a.padAxis = p->string();
    if (SDL_GameControllerGetAxisFromString(a.padAxis.c_str()) == SDL_CONTROLLER_AXIS_INVALID ||
        lowerAscii(a.padAxis) != a.padAxis)
      p->fail(
          "a pad axis (\"leftx\", \"lefty\", \"rightx\", \"righty\", \"lefttrigger\", "
          "\"righttrigger\"), got \"" +
          a.padAxis + "\"");
  }
  if (auto d = n.find("deadZone")) {
    a.deadZone = d->number(Range{0, 1});
    // At 1 anything short of a full push would count as 0, so the upper bound itself is refused.
    if (a.deadZone >= 1.0f) d->fail("a dead zone below 1, got " + d->json().dump());
  }
  return a;
}

std::vector<std::string> readInputs(const JsonNode& n) {
  std::vector<std::string> out;
  append(out, n.find("keys"), keyName);
  append(out, n.find("pad"), padInput);
  return out;
}

}  // namespace

std::string InputMap::label(std::string_view input) {
  if (input.starts_with(kPadPrefix)) return std::string(input);
  const std::string name(input);
  const SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
  // A name SDL does not know is shown as it stands, so a label is still returned.
  return k == SDLK_UNKNOWN ? name : SDL_GetKeyName(k);
}

InputMap InputMap::parse(std::string_view text, const std::string& file) {
  nlohmann::json json = JsonNode::parse(text, file);
  JsonNode root(json, {file, ""});
  root.allowOnly({"axes", "buttons", "controls"});
  InputMap map;
  if (auto axes = root.find("axes"))
    for (const auto& [name, n] : axes->members()) map.axes.push_back(readAxis(name, n));
  if (auto buttons = root.find("buttons"))
    for (const auto& [name, n] : buttons->members()) {
      n.allowOnly({"keys", "pad"});
      map.buttons.push_back({name, readInputs(n)});
    }
  if (auto controls = root.find("controls"))
    for (const auto& [name, n] : controls->members()) {
      n.allowOnly({"button", "keys", "pad"});
      map.controls.push_back({name, n.at("button").nonEmptyString(), readInputs(n)});
    }
  return map;
}

InputMap InputMap::read(const Assets& assets) {
  const std::string file = "input.json";
  auto text = assets.readFile(file);
  // A mapping that cannot be read is an error, not an empty mapping.
  if (!text) throw DataError(file, "", "the input mapping file, which cannot be read");
  return parse(*text, file);
}

}  // namespace eng
