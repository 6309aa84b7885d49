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

const SeenButton* ScreenView::pressable(std::string_view button) const {
  auto it = buttons.find(button);
  return it != buttons.end() && it->second.pressable ? &it->second : nullptr;
}

std::optional<double> ScreenView::number(std::string_view text) const {
  auto it = texts.find(text);
  return it == texts.end() ? std::nullopt : it->second.first;
}

std::optional<double> ScreenView::secondNumber(std::string_view text) const {
  auto it = texts.find(text);
  return it == texts.end() ? std::nullopt : it->second.second;
}

}  // namespace game
