/*
 * Carries the sign through its short life: setup gives the texts the same words and records their
 * colours, then frame ages, raises and fades it until it removes its own object. `texts` and
 * `colors` are filled together, so one index means the same text in both.
 */
#include "game/ui/NoManaSign.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldText.h"

namespace game {

ENG_REGISTER(NoManaSign);

void NoManaSign::fields(eng::FieldVisitor& v) {
  v.field("lifetime", lifetime, eng::Range::size());
  v.field("fadeTime", fadeTime, eng::Range::atLeast(0));
  v.field("riseSpeed", riseSpeed);
}

void NoManaSign::loadAssets(eng::Assets&) {
  if (!object().get<eng::WorldText>())
    throw std::invalid_argument("a WorldText on the same object: the sign shows its text there");
}

void NoManaSign::setup() {
  texts = object().getAllBeneath<eng::WorldText>();
  for (eng::WorldText* t : texts) {
    t->text = texts.front()->text;
    colors.push_back(t->color);
  }
}

void NoManaSign::frame() {
  age += deltaTime();
  if (age >= lifetime) {
    scene().remove(object());
    return;
  }
  eng::Vec3 p = object().position();
  p.y += riseSpeed * deltaTime();
  object().setPosition(p);
  // With the default times, age 0.825 leaves 0.175 seconds, and 0.175 / 0.35 shows it at half
  // strength. A fadeTime of 0 keeps it full to the end.
  const float shown = fadeTime > 0 ? std::clamp((lifetime - age) / fadeTime, 0.0f, 1.0f) : 1;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    eng::Color c = colors[i];
    // Scales the recorded alpha, not the current one, which would shrink faster with each frame.
    c.a *= shown;
    texts[i]->color = c;
  }
}

}  // namespace game
