/*
 * Requires an animator at load, caches it and raises the hit sound in setup, then polls it each
 * frame until the flash is over.
 */
#include "game/spells/LaserHit.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "game/state/Cue.h"

namespace game {

ENG_REGISTER(LaserHit);

void LaserHit::loadAssets(eng::Assets&) {
  if (!object().get<eng::Animator>())
    throw std::invalid_argument(
        "an Animator on the flash's object: its animation sets how long it lasts");
}

void LaserHit::setup() {
  anim = object().get<eng::Animator>();
  RaiseCue(scene(), Cue::audio_laser_hit);
}

void LaserHit::frame() { EndWhenPlayedThrough(); }

// Normalized time counts plays of the clip: 0.5 is halfway, 1 a full pass.
void LaserHit::EndWhenPlayedThrough() {
  // Whatever the state: the flash's graph plays one clip.
  if (anim->normalizedTime() >= 1) scene().remove(object());
}

}  // namespace game
