/*
 * Polls the object's animator each frame and removes the object from the scene once the blast
 * state has played through; setup has to fetch the animator before the first frame.
 */
#include "game/core/Core_Explosion.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace game {

ENG_REGISTER(Core_Explosion);

namespace {
constexpr const char* kBlastState = "Core_Explosion";
}

void Core_Explosion::usedAnimStates(std::vector<std::string>& out) const {
  out.emplace_back(kBlastState);
}

void Core_Explosion::setup() { anim = object().get<eng::Animator>(); }

void Core_Explosion::frame() {
  if (anim->playedThrough(kBlastState)) scene().remove(object());
}

}  // namespace game
