#include "engine/anim/Animator.h"

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace eng {

ENG_REGISTER(Animator);

void Animator::onAttach() { scene().addAnimator(this); }
void Animator::onDetach() { scene().removeAnimator(this); }
void Animator::advance(float) {}

}  // namespace eng
