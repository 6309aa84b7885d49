#pragma once
// A soak's watch: a long headless game of the built-in player with a prankster's presses on
// top, looked at for what only a long run shows. Every simulated minute a line with the level,
// the resident memory and the scene's objects by tag; at the end a verdict: a stuck level,
// memory grown more than a twentieth over its figure after the first minute, or more objects
// at once than a play field ever needs, fail it.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

namespace eng {
class Scene;
}

namespace app {

/// Built with the address sanitizer, which holds freed memory back a while to catch its use:
/// resident memory then grows for that alone.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

/// What a soak came to, and how it is judged.
struct SoakFigures {
  double seconds = 0;
  int levels = 0, cleared = 0, lost = 0, stuck = 0;
  /// The prankster's presses, by button; "Yes" to home's question is a return to the start
  /// screen.
  std::map<std::string, long long> presses;
  /// Resident memory after the first simulated minute (0: the soak was shorter) and at the
  /// end, KiB.
  long long rssFirstKb = 0, rssEndKb = 0;
  std::size_t peakObjects = 0;
  /// Whether the memory figures are judged (not under the address sanitizer).
  bool memoryJudged = !kAddressSanitizer;

  /// Live objects a play field never needs as many of: it holds about 1,200 of its own (the
  /// canvases, the shop, the platforms, the pooled bars) and its busiest moments add under a
  /// hundred; objects left behind at one every ten seconds would pass it within two hours.
  static constexpr std::size_t kObjectBound = 2000;
  /// The share resident memory may grow by from its figure after the first minute.
  static constexpr double kMemoryGrowth = 0.05;

  /// Why the soak fails, or empty when it passes.
  std::string failure() const;
  /// "soak: verdict=pass seconds=7200 levels=... rss_first=18.4MB rss_end=18.6MB
  /// growth=+1.1% peak_objects=1240/2000", with why=... when it fails.
  std::string verdict() const;
  /// "soak: presses=2636 ButtonAttack=301 ButtonDoor=12 ..."
  std::string pressesLine() const;
};

class SoakWatch {
 public:
  /// Lines go to `out`; `residentKb` reads the process's memory (the real one by default).
  explicit SoakWatch(std::ostream& out, std::function<long long()> residentKb = {});

  /// After a frame at `seconds` of game time, with `level` being played (none off the field).
  void frameDone(const eng::Scene* scene, double seconds, std::optional<int> level);

  long long rssFirstKb() const { return rssFirstKb_; }
  std::size_t peakObjects() const { return peakObjects_; }

 private:
  /// "soak: t=60 level=1 rss=18.4MB objects=1190 Core=1 Door=2 ..."
  void Line(const eng::Scene* scene, double seconds, std::optional<int> level);

  std::ostream& out_;
  std::function<long long()> residentKb_;
  long long minutes_ = 0;
  long long rssFirstKb_ = 0;
  std::size_t peakObjects_ = 0;
};

}  // namespace app
