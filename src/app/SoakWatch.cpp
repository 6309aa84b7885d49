/*
 * Watches a long run and judges its figures. After a frame, the watch raises its peak object count
 * and, when a further minute of game time has passed, writes one line with the memory and the
 * objects by tag. The figures are a separate plain struct: its verdict asks for the failure reason
 * first, and passes only when there is none.
 */
#include "app/SoakWatch.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>

#include "app/ProcessStats.h"
#include "engine/core/Scene.h"

namespace app {

namespace {

constexpr double kMinute = 60;

std::string megabytes(long long kb) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1fMB", static_cast<double>(kb) / 1024.0);
  return buf;
}

}  // namespace

std::string SoakFigures::failure() const {
  // The first reason found is the one told, so a soak without a first-minute figure fails as too
  // short whatever else went wrong.
  if (rssFirstKb <= 0) return "shorter than a minute: no memory figure to compare with";
  if (stuck > 0) return std::to_string(stuck) + " stuck level" + (stuck == 1 ? "" : "s");
  // Growth of exactly the share still passes: from 20000 KiB, an end of 21000 passes and 21001
  // fails.
  if (memoryJudged &&
      static_cast<double>(rssEndKb) > static_cast<double>(rssFirstKb) * (1 + kMemoryGrowth))
    return "resident memory grew more than 5% after the first minute";
  if (peakObjects > kObjectBound)
    return "more than " + std::to_string(kObjectBound) + " live objects at once";
  return {};
}

std::string SoakFigures::verdict() const {
  const std::string why = failure();
  const auto yes = presses.find("ButtonHomeYes");
  const long long returns = yes == presses.end() ? 0 : yes->second;
  const double growth =
      rssFirstKb > 0 ? 100.0 * static_cast<double>(rssEndKb - rssFirstKb) / rssFirstKb : 0.0;
  char buf[400];
  // The last piece is %s followed by the text peak_objects, so the sanitizer note lands just
  // before that key.
  std::snprintf(buf, sizeof buf,
                "soak: verdict=%s seconds=%.0f levels=%d cleared=%d lost=%d stuck=%d "
                "returns=%lld rss_first=%s rss_end=%s growth=%+.1f%% "
                "%speak_objects=%zu/%zu",
                why.empty() ? "pass" : "fail", seconds, levels, cleared, lost, stuck, returns,
                megabytes(rssFirstKb).c_str(), megabytes(rssEndKb).c_str(), growth,
                memoryJudged ? "" : "(not judged: address sanitizer) ", peakObjects, kObjectBound);
  return why.empty() ? buf : std::string(buf) + " why=\"" + why + "\"";
}

std::string SoakFigures::pressesLine() const {
  long long total = 0;
  std::string each;
  for (const auto& [button, n] : presses) {
    total += n;
    each += " " + button + "=" + std::to_string(n);
  }
  return "soak: presses=" + std::to_string(total) + each;
}

// The parameter hides the function of the same name, hence app:: on the fallback for an empty one.
SoakWatch::SoakWatch(std::ostream& out, std::function<long long()> residentKb)
    : out_(out), residentKb_(residentKb ? std::move(residentKb) : app::residentKb) {}

void SoakWatch::frameDone(const eng::Scene* scene, double seconds, std::optional<int> level) {
  if (scene) peakObjects_ = std::max(peakObjects_, scene->objects().size());
  // Half a frame's slack: sixty frames of 1/60 s add up to a little under a second.
  if (seconds + 0.5 / 60 < kMinute * static_cast<double>(minutes_ + 1)) return;
  // Raised before the line is written, as Line takes minute 1 for the baseline. One call adds one
  // minute, so a jump over several is caught up on by later calls.
  ++minutes_;
  Line(scene, seconds, level);
}

void SoakWatch::Line(const eng::Scene* scene, double seconds, std::optional<int> level) {
  const long long rss = residentKb_();
  if (minutes_ == 1) rssFirstKb_ = rss;
  std::map<std::string, int> tags;
  if (scene)
    for (const eng::Object* o : scene->objects()) ++tags[o->tag()];
  out_ << "soak: t=" << std::llround(seconds) << " level=" << (level ? std::to_string(*level) : "-")
       << " rss=" << megabytes(rss) << " objects=" << (scene ? scene->objects().size() : 0);
  for (const auto& [tag, n] : tags) out_ << " " << tag << "=" << n;
  out_ << "\n";
}

}  // namespace app
