#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

namespace {

/// An envelope this low is silence: dropping it to zero keeps the fall out of denormals.
constexpr float kSilence = 1e-6f;
/// Full scale of a 16-bit sample.
constexpr float kFull16 = 32768.0f;

float Db(float level) { return 20.0f * std::log10(level); }

}  // namespace

Limiter::Limiter(int sampleRate) : Limiter(sampleRate, Shape{}) {}

Limiter::Limiter(int sampleRate, Shape shape) : shape_(shape) {
  if (sampleRate <= 0) throw std::invalid_argument("a limiter's sample rate above 0");
  if (!(shape_.ceiling > 0 && shape_.ceiling <= 1))
    throw std::invalid_argument("a limiter's ceiling above 0, at most full scale");
  if (!(shape_.kneeDb >= 0) || !(shape_.releaseSeconds > 0))
    throw std::invalid_argument("a limiter's knee of 0 dB or more and a release above 0 s");
  ceilingDb_ = Db(shape_.ceiling);
  kneeStart_ = std::pow(10.0f, (ceilingDb_ - shape_.kneeDb / 2) / 20.0f);
  release_ = std::exp(-1.0f / (shape_.releaseSeconds * static_cast<float>(sampleRate)));
}

// The curve in dB, for a level L over the knee's start: within the knee, L less a quadratic
// that grows from 0 to the whole excess, so the curve's slope falls smoothly from 1 to 0; past
// it, the ceiling. Either way what comes out is at most the ceiling, and grows with L.
float Limiter::CurveGain(float level) const {
  const float l = Db(level);
  const float over = l - (ceilingDb_ - shape_.kneeDb / 2);
  const float out = over < shape_.kneeDb ? l - over * over / (2 * shape_.kneeDb) : ceilingDb_;
  return std::min(1.0f, std::pow(10.0f, (out - l) / 20.0f));
}

float Limiter::gainFor(float peak) {
  // The envelope holds each peak at once and then falls; it never stands under the frame's
  // own peak, so the frame comes out within the ceiling.
  envelope_ = std::max(envelope_ * release_, peak);
  if (envelope_ < kSilence) envelope_ = 0;
  gain_ = envelope_ > kneeStart_ ? CurveGain(envelope_) : 1.0f;
  return gain_;
}

void Limiter::process(float* samples, std::size_t frames, int channels) {
  const auto n = static_cast<std::size_t>(channels);
  for (std::size_t f = 0; f < frames; ++f, samples += n) {
    float peak = 0;
    for (std::size_t c = 0; c < n; ++c) peak = std::max(peak, std::abs(samples[c]));
    const float g = gainFor(peak);
    for (std::size_t c = 0; c < n; ++c) samples[c] *= g;
  }
}

void Limiter::process(std::int16_t* samples, std::size_t frames, int channels, float headroom) {
  const auto n = static_cast<std::size_t>(channels);
  const float in = headroom / kFull16;
  for (std::size_t f = 0; f < frames; ++f, samples += n) {
    float peak = 0;
    for (std::size_t c = 0; c < n; ++c)
      peak = std::max(peak, std::abs(static_cast<float>(samples[c])) * in);
    const float scale = gainFor(peak) * headroom;
    for (std::size_t c = 0; c < n; ++c) {
      const float v = std::nearbyint(static_cast<float>(samples[c]) * scale);
      samples[c] = static_cast<std::int16_t>(std::clamp(v, -kFull16, kFull16 - 1));
    }
  }
}

void Limiter::lower(std::int16_t* samples, std::size_t count, float headroom) {
  for (std::size_t i = 0; i < count; ++i)
    samples[i] =
        static_cast<std::int16_t>(std::nearbyint(static_cast<float>(samples[i]) / headroom));
}

}  // namespace eng
