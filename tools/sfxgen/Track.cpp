#include "Track.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace sfx {

Track::Track(double seconds) : samples_(samplesOf(seconds), 0.0f) {}

std::size_t Track::samplesOf(double seconds) const {
  return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * rate_));
}

void Track::mix(const Track& other, double atSeconds, float gain) {
  if (other.rate_ != rate_) throw std::logic_error("mix needs two tracks of the same rate");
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

void Track::halveRate() {
  constexpr int kHalf = 95;
  const std::size_t n = size();
  if (n % 2 != 0 || n <= 2 * kHalf + 1)
    throw std::logic_error("halveRate needs an even number of samples, more than its filter's");
  // A windowed-sinc low-pass (Blackman window: its leaks stay 70 dB down) passing up to
  // about 9.8 kHz and stopping from about 11 kHz, just under the half rate's 11.025 kHz.
  constexpr double kCutoff = 10400.0 / kRate;  // cycles per sample
  std::vector<double> taps(2 * kHalf + 1);
  double sum = 0.0;
  for (int k = -kHalf; k <= kHalf; ++k) {
    const double x = 2.0 * kCutoff * k;
    const double sinc = k == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    const double w = (k + kHalf) * 2.0 * std::numbers::pi / (2 * kHalf);
    const double blackman = 0.42 - 0.5 * std::cos(w) + 0.08 * std::cos(2.0 * w);
    taps[static_cast<std::size_t>(k + kHalf)] = sinc * blackman;
    sum += sinc * blackman;
  }
  // Plain pointers in the inner loop: minutes of music pass through it, in every build.
  const double* tap = taps.data();
  const float* in = samples_.data();
  const std::size_t width = taps.size();
  std::vector<float> half(n / 2);
  for (std::size_t o = 0; o < half.size(); ++o) {
    double acc = 0.0;
    // Tap i reads sample 2o - kHalf + i, round the ends.
    const std::size_t first = (2 * o + n - kHalf) % n;
    if (first + width <= n) {
      const float* from = in + first;
      for (std::size_t i = 0; i < width; ++i) acc += tap[i] * from[i];
    } else {
      for (std::size_t i = 0; i < width; ++i) acc += tap[i] * in[(first + i) % n];
    }
    half[o] = static_cast<float>(acc / sum);
  }
  samples_ = std::move(half);
  rate_ = kRate / 2;
}

double toDb(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0; }
double fromDb(double db) { return std::pow(10.0, db / 20.0); }

}  // namespace sfx
