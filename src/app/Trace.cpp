/*
 * Writes the trace's JSON by hand, one object per line. The frame number is shared state:
 * frameStarts sets it ahead of a frame so that log lines carry it, and frameDone sets it again
 * from the engine's count. Values that are missing become null rather than dropping their key,
 * except without a scene, where the line ends early.
 */
#include "app/Trace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/app/Engine.h"
#include "game/core/Core.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"

namespace app {

namespace {

// The shortest decimal that reads back as the same float: 10, 9.5, 0.1.
std::string number(float v) {
  // JSON has no infinity or NaN.
  if (!std::isfinite(v)) return "null";
  char buf[32];
  // Nine significant digits bring back any float, so the loop ends with a good text at the latest
  // there. 16777216 fails at six and seven digits and comes out whole at eight.
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return buf;
}

// The names carry their own quotes, so that null can go out bare.
const char* phaseName(int phase) {
  switch (phase) {
    case game::GameManager::kPhaseReady:
      return "\"ready\"";
    case game::GameManager::kPhaseDefence:
      return "\"defence\"";
    case game::GameManager::kPhaseTravel:
      return "\"travel\"";
    default:
      return "null";
  }
}

}  // namespace

std::string jsonString(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Where char is signed, bytes of 0x80 and up are negative; without the cast they would be
        // escaped as control characters instead of passing through unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

void Trace::log(std::string_view line) {
  out_ << "{\"frame\":" << frame_ << ",\"log\":" << jsonString(line) << "}\n";
}

void Trace::frameDone(eng::Engine& engine) {
  frame_ = engine.framesRun();
  out_ << "{\"frame\":" << frame_;
  eng::Scene* scene = engine.scene();
  if (!scene) {
    out_ << ",\"scene\":null}\n";
    return;
  }
  char time[32];
  std::snprintf(time, sizeof time, "%.4f", scene->clock().time);
  out_ << ",\"scene\":" << jsonString(scene->name()) << ",\"time\":" << time;
  const game::GameManager* gm = game::GameManager::find(*scene);
  if (gm) {
    const game::GameState& state = game::GameState::of(*scene);
    out_ << ",\"phase\":" << phaseName(state.current_phase) << ",\"level\":" << state.gameLevel
         << ",\"monster_lives\":" << state.monster_lives;
  } else {
    out_ << ",\"phase\":null,\"level\":null,\"monster_lives\":null";
  }
  // The hero is reached through the game manager, so a scene without one has a null hero too.
  const game::Player* hero = gm ? gm->heroPlayer() : nullptr;
  if (hero)
    out_ << ",\"hero\":{\"health\":" << number(hero->health) << ",\"mana\":" << number(hero->mana)
         << ",\"coins\":" << hero->coin << "}";
  else
    out_ << ",\"hero\":null";
  const eng::Object* coreObject = scene->findWithTag("Core");
  const game::Core* core = coreObject ? coreObject->get<game::Core>() : nullptr;
  if (core)
    out_ << ",\"core\":{\"health\":" << number(core->health) << "}";
  else
    out_ << ",\"core\":null";
  // The map sorts the tags, which keeps their order the same from line to line. Inactive objects
  // and those being removed are left out.
  std::map<std::string, int> tags;
  for (const eng::Object* o : scene->objects())
    if (o->active() && !o->removing()) ++tags[o->tag()];
  out_ << ",\"tags\":{";
  bool first = true;
  for (const auto& [tag, count] : tags) {
    out_ << (first ? "" : ",") << jsonString(tag) << ":" << count;
    first = false;
  }
  out_ << "}}\n";
}

}  // namespace app
