/*
 * Take records the elements and their full colours once; Show then works out each colour from
 * those records, so repeated fades do not compound. Take has to run before Show or text(), on an
 * object with a text.
 */
#include "game/ui/FadingLabel.h"

#include "engine/core/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game {

void FadingLabel::Take(eng::Object& o) {
  plate_ = o.get<eng::UiImage>();
  text_ = o.getAllBeneath<eng::UiText>().front();
  if (plate_) plateColour_ = plate_->color;
  textColour_ = text_->color;
}

void FadingLabel::Show(float shown) {
  // At 0 the recorded alpha is put back whole, and only `enabled` hides the label.
  const float alpha = shown > 0 ? shown : 1;
  text_->enabled = shown > 0;
  text_->color = {textColour_.r, textColour_.g, textColour_.b, textColour_.a * alpha};
  if (plate_) {
    plate_->enabled = shown > 0;
    plate_->color = {plateColour_.r, plateColour_.g, plateColour_.b, plateColour_.a * alpha};
  }
}

}  // namespace game
