#include "game/autoplay/ScreenView.h"

#include <cstdlib>

namespace game {

namespace {

// The n-th number in a text (0 = the first), if it has that many.
std::optional<double> numberIn(const std::string& text, int n) {
  const char* p = text.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || (*p == '-' && p[1] >= '0' && p[1] <= '9')) {
      char* end = nullptr;
      const double v = std::strtod(p, &end);
      if (n-- == 0) return v;
      p = end;
    } else {
      ++p;
    }
  }
  return std::nullopt;
}

}  // namespace

const SeenButton* ScreenView::pressable(std::string_view button) const {
  auto it = buttons.find(button);
  return it != buttons.end() && it->second.pressable ? &it->second : nullptr;
}

std::optional<double> ScreenView::number(std::string_view text) const {
  auto it = texts.find(text);
  if (it == texts.end()) return std::nullopt;
  return numberIn(it->second, 0);
}

std::optional<double> ScreenView::secondNumber(std::string_view text) const {
  auto it = texts.find(text);
  if (it == texts.end()) return std::nullopt;
  return numberIn(it->second, 1);
}

}  // namespace game
