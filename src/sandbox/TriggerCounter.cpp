/*
 * Each handler raises its own count first and then logs the zone, the event, the other object and
 * the new count, so the first arrival reads like "Zone: begin Ball (1)".
 */
#include "sandbox/TriggerCounter.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace sandbox {

ENG_REGISTER(TriggerCounter);

namespace {
// Written at debug level; stay events make a line each.
void note(const eng::Object& zone, const char* what, const eng::Object& other, int count) {
  eng::Log::debug(zone.name() + ": " + what + " " + other.name() + " (" + std::to_string(count) +
                  ")");
}
}  // namespace

void TriggerCounter::onTriggerBegin(eng::Object& other) {
  note(object(), "begin", other, ++begins);
}
void TriggerCounter::onTriggerStay(eng::Object& other) { note(object(), "stay", other, ++stays); }
void TriggerCounter::onTriggerEnd(eng::Object& other) { note(object(), "end", other, ++ends); }

}  // namespace sandbox
