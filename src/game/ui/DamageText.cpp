/*
 * Runs a short-lived number from start to removal: setup() places it, writes its text and books
 * the removal, and frame() moves and fades it until then. The height is worked out from the age
 * and the starting point, while the fade works on the alpha left by the frame before.
 */
#include "game/ui/DamageText.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldText.h"
#include "game/ui/NumberText.h"

namespace game {

ENG_REGISTER(DamageText);
ENG_OPERATION(DamageText, DestroyDmgTxt);

namespace {
constexpr float kLifetime = 1;
}

void DamageText::fields(eng::FieldVisitor& v) {
  v.field("dmg", dmg);
  v.field("lift", lift, eng::Range::atLeast(0));
  v.field("rise", rise, eng::Range::atLeast(0));
}

void DamageText::loadAssets(eng::Assets&) {
  if (!object().get<eng::WorldText>())
    throw std::invalid_argument("a WorldText on the same object: it shows the damage there");
}

void DamageText::setup() {
  tmp = object().get<eng::WorldText>();
  txtColor = tmp->color;
  origin = object().position() + eng::Vec3{0, lift, 0};
  object().setPosition(origin);
  ShowDamage();
  // The call goes by name, so the string has to match the operation registered above.
  callLater("DestroyDmgTxt", kLifetime);
}

void DamageText::frame() {
  Rise();
  Fade();
}

void DamageText::DestroyDmgTxt() { scene().remove(object()); }

void DamageText::ShowDamage() { tmp->text = dmg == 0 ? "Critical!" : OneDecimal(dmg); }

void DamageText::Rise() {
  age += deltaTime();
  // left runs from 1 to 0 and is squared below, which slows the climb: at half the lifetime the
  // text has made 1 - 0.25 = 0.75 of its rise.
  const float left = 1 - std::min(age / kLifetime, 1.0f);
  eng::Vec3 p = object().position();
  p.y = origin.y + rise * (1 - left * left);
  object().setPosition(p);
}

void DamageText::Fade() {
  // The clamp keeps a long frame from pushing the alpha below 0: 0.6 seconds at a speed of 2 would
  // give 1.2.
  float t = std::clamp(colorSpeed * deltaTime(), 0.0f, 1.0f);
  txtColor.a += (0 - txtColor.a) * t;
  tmp->color = txtColor;
}

}  // namespace game
