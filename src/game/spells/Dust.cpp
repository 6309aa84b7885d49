/*
 * Looks up the animator in setup, then removes the object once the puff state has played through.
 */
#include "game/spells/Dust.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace game {

ENG_REGISTER(Dust);

namespace {
// Shared by the declared state and the end test, so both name the same one.
constexpr const char* kPuffState = "dust";
}

void Dust::usedAnimStates(std::vector<std::string>& out) const { out.emplace_back(kPuffState); }

void Dust::setup() { anim = object().get<eng::Animator>(); }

void Dust::frame() {
  if (anim->playedThrough(kPuffState)) scene().remove(object());
}

}  // namespace game
