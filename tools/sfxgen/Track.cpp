#include "Track.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace sfx {

namespace {

std::size_t samplesOf(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * Track::kRate));
}

}  // namespace

Track::Track(double seconds) : samples_(samplesOf(seconds), 0.0f) {}

void Track::mix(const Track& other, double atSeconds, float gain) {
  std::size_t at = samplesOf(atSeconds);
  for (std::size_t i = 0; i < other.size() && at + i < size(); ++i)
    samples_[at + i] += gain * other[i];
}

float Track::peak() const {
  float p = 0.0f;
  for (float s : samples_) p = std::max(p, std::abs(s));
  return p;
}

float Track::rms() const {
  if (samples_.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

void Track::scaleToPeak(double dbfs) {
  float p = peak();
  if (p <= 0.0f) return;
  float gain = static_cast<float>(fromDb(dbfs) / p);
  for (float& s : samples_) s *= gain;
}

void Track::fadeEdges(double seconds) {
  std::size_t n = std::min(samplesOf(seconds), size() / 2);
  if (n == 0) return;
  // The end points themselves land on zero: the sound starts and stops from silence.
  for (std::size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(n);
    samples_[i] *= g;
    samples_[size() - 1 - i] *= g;
  }
}

void Track::crossfadeLoop(double loopSeconds) {
  std::size_t loop = samplesOf(loopSeconds);
  if (loop == 0 || loop >= size() || size() - loop > loop)
    throw std::logic_error("crossfadeLoop needs an overhang no longer than the loop");
  std::size_t n = size() - loop;
  for (std::size_t i = 0; i < n; ++i) {
    double x = (static_cast<double>(i) + 0.5) / static_cast<double>(n);
    double in = std::sin(0.5 * std::numbers::pi * x);
    double out = std::cos(0.5 * std::numbers::pi * x);
    samples_[i] = static_cast<float>(in * samples_[i] + out * samples_[loop + i]);
  }
  samples_.resize(loop);
}

void Track::foldTail(double loopSeconds) {
  std::size_t loop = samplesOf(loopSeconds);
  if (loop == 0 || loop > size()) throw std::logic_error("foldTail needs a loop inside the track");
  for (std::size_t i = loop; i < size(); ++i) samples_[i % loop] += samples_[i];
  samples_.resize(loop);
}

void Track::startAtZeroCrossing(double seconds) {
  std::size_t n = size();
  if (n < 2) return;
  std::size_t reach = std::min(samplesOf(seconds), n / 2);
  // Candidates either side of the start: i is where the loop would begin, i - 1 where it
  // would end; both should be as close to zero as possible, with the wave rising through it.
  std::size_t best = 0;
  float bestSize = std::abs(samples_[n - 1]) + std::abs(samples_[0]);
  auto consider = [&](std::size_t i) {
    float before = samples_[(i + n - 1) % n];
    float here = samples_[i];
    float sizeHere = std::abs(before) + std::abs(here);
    if (before <= 0.0f && here >= 0.0f && sizeHere < bestSize) {
      best = i;
      bestSize = sizeHere;
    }
  };
  for (std::size_t d = 1; d <= reach; ++d) {
    consider(d);
    consider(n - d);
  }
  std::rotate(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(best),
              samples_.end());
}

double toDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0; }
double fromDb(double db) { return std::pow(10.0, db / 20.0); }

}  // namespace sfx
