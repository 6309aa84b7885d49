#pragma once
// A name the built-in player looks up in its screen view again and again ("HeroHealth/Label",
// "ButtonRetry"): hashed once, as the view's maps hash names, so that a look only compares it.
// What it finds is exactly what a look by text finds.
//
//   static const ViewName kHealth{"HeroHealth/Label"};
//   const double health = view.number(kHealth).value_or(0);
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace game {

class ViewName {
 public:
  explicit ViewName(std::string text)
      : text_(std::move(text)), hash_(std::hash<std::string_view>{}(text_)) {}
  std::string_view text() const { return text_; }
  std::size_t hash() const { return hash_; }
  friend bool operator==(const ViewName& a, std::string_view b) { return a.text_ == b; }

 private:
  std::string text_;
  std::size_t hash_;
};

}  // namespace game
