#include "game/autoplay/ScreenView.h"

#include <cstdlib>

namespace game {

namespace {

// The numbers in a text, in order.
std::vector<double> numbersIn(const std::string& text) {
  std::vector<double> out;
  const char* p = text.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || (*p == '-' && p[1] >= '0' && p[1] <= '9')) {
      char* end = nullptr;
      out.push_back(std::strtod(p, &end));
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}

}  // namespace

const SeenButton* ScreenView::pressable(std::string_view button) const {
  auto it = buttons.find(button);
  return it != buttons.end() && it->second.pressable ? &it->second : nullptr;
}

std::optional<double> ScreenView::number(std::string_view text) const {
  auto it = texts.find(text);
  if (it == texts.end()) return std::nullopt;
  auto n = numbersIn(it->second);
  if (n.empty()) return std::nullopt;
  return n[0];
}

std::optional<double> ScreenView::secondNumber(std::string_view text) const {
  auto it = texts.find(text);
  if (it == texts.end()) return std::nullopt;
  auto n = numbersIn(it->second);
  if (n.size() < 2) return std::nullopt;
  return n[1];
}

}  // namespace game
