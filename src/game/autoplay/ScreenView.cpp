/*
 * Turns shown texts into numbers and answers look-ups in a view. Read stores a text together with
 * the first two numbers in it, so number and secondNumber can hand them back later without parsing
 * again. What is not in the view comes back as null or as no value.
 */
#include "game/autoplay/ScreenView.h"

#include <cstdlib>

namespace game {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void ScreenView::Read(SeenText& into, std::string_view text) {
  into.text.assign(text);
  into.first.reset();
  into.second.reset();
  const char* p = into.text.c_str();
  while (*p && !into.second) {
    // A minus counts only right before a digit: "3-5" gives 3 and -5, while "7 - 5" gives 7 and 5.
    if (digit(*p) || (*p == '-' && digit(p[1]))) {
      char* end = nullptr;
      const double v = std::strtod(p, &end);
      (into.first ? into.second : into.first) = v;
      p = end;
    } else {
      ++p;
    }
  }
}

namespace {

// The same look by text or by a kept name.
template <class Name>
const SeenButton* Pressable(const ScreenView& view, const Name& button) {
  auto it = view.buttons.find(button);
  return it != view.buttons.end() && it->second.pressable ? &it->second : nullptr;
}

template <class Name>
const SeenText* Shown(const ScreenView& view, const Name& text) {
  auto it = view.texts.find(text);
  return it == view.texts.end() ? nullptr : &it->second;
}

}  // namespace

const SeenButton* ScreenView::pressable(std::string_view button) const {
  return Pressable(*this, button);
}
const SeenButton* ScreenView::pressable(const ViewName& button) const {
  return Pressable(*this, button);
}

std::optional<double> ScreenView::number(std::string_view text) const {
  const SeenText* t = Shown(*this, text);
  // No value means either that the text is not shown or that it holds no number.
  return t ? t->first : std::nullopt;
}
std::optional<double> ScreenView::number(const ViewName& text) const {
  const SeenText* t = Shown(*this, text);
  return t ? t->first : std::nullopt;
}

std::optional<double> ScreenView::secondNumber(std::string_view text) const {
  const SeenText* t = Shown(*this, text);
  return t ? t->second : std::nullopt;
}
std::optional<double> ScreenView::secondNumber(const ViewName& text) const {
  const SeenText* t = Shown(*this, text);
  return t ? t->second : std::nullopt;
}

}  // namespace game
