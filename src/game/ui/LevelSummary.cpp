/*
 * Copies the panel's enabled state onto the text each late frame and, while that is on, rebuilds
 * the line from the game state's tally. lateFrame uses both pointers without a check, resting on
 * loadAssets refusing an object that lacks either element. Text works from its arguments alone, so
 * it needs no scene.
 */
#include "game/ui/LevelSummary.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/state/GameState.h"
#include "game/ui/NumberText.h"

namespace game {

ENG_REGISTER(LevelSummary);

namespace {

// In the order of the Line values: "time" stands at 0, "damage" at 1.
const std::vector<std::string> kLineWords{"time", "damage"};
constexpr const char* kDot = " \u00b7 ";

// Null for an object without a parent as well as for a parent without an image; loadAssets refuses
// both alike.
const eng::UiImage* PanelOf(const eng::Object& o) {
  const eng::Object* parent = o.parent();
  return parent ? parent->get<eng::UiImage>() : nullptr;
}

// Minutes and whole seconds: "0:07", "12:40".
std::string Clock(float seconds) {
  // Rounds down and takes a negative time as 0: 67.9 gives 67 whole seconds, 1 minute and 7 over,
  // written "1:07".
  const long whole = static_cast<long>(std::floor(std::max(0.0f, seconds)));
  const long s = whole % 60;
  return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace

void LevelSummary::fields(eng::FieldVisitor& v) { v.field("line", eng::Choice{line, kLineWords}); }

void LevelSummary::loadAssets(eng::Assets&) {
  if (!object().get<eng::UiText>())
    throw std::invalid_argument("a UiText on the same object: the summary writes its line there");
  if (!PanelOf(object()))
    throw std::invalid_argument(
        "a parent with a UiImage: the summary shows while that panel shows");
}

void LevelSummary::setup() {
  text = object().get<eng::UiText>();
  panel = PanelOf(object());
}

void LevelSummary::lateFrame() {
  text->enabled = panel->enabled;
  if (text->enabled) text->text = Text(GameState::of(scene()).tally, line);
}

std::string LevelSummary::Text(const LevelTally& t, int line) {
  // Any value other than kDamageLine falls through to the time line.
  if (line == kDamageLine)
    return "Damage taken: hero " + OneDecimal(t.heroDamage) + kDot + "Core " +
           OneDecimal(t.coreDamage);
  return "Time " + Clock(t.seconds) + kDot + std::to_string(t.felled) + " felled" + kDot +
         std::to_string(t.coins) + (t.coins == 1 ? " coin" : " coins");
}

}  // namespace game
