#pragma once
// A label of the interface that fades as a whole: the plate on its object (if it has one) and
// the first text beneath it, their colours as the data gives them at full strength.
#include "engine/core/Math.h"

namespace eng {
class Object;
class UiImage;
class UiText;
}  // namespace eng

namespace game {

class FadingLabel {
 public:
  /// Takes the plate and the text of `o` and the colours they have now.
  void Take(eng::Object& o);
  /// Shows them at `shown` of their strength (0: hidden, the colours left as the data gives
  /// them; only a fade lowers their alpha).
  void Show(float shown);

  eng::UiText& text() const { return *text_; }

 private:
  eng::UiImage* plate_ = nullptr;
  eng::UiText* text_ = nullptr;
  eng::Color plateColour_, textColour_;
};

}  // namespace game
