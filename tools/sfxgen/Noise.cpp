#include "Noise.h"

namespace sfx {

Noise::Noise(std::uint64_t seed) {
  // Spread the seed over all bits first, so that neighbouring seeds give unrelated streams;
  // xorshift must also never start from zero.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  state_ = (z ^ (z >> 31)) | 1u;
}

std::uint64_t Noise::next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

double Noise::uniform(double lo, double hi) {
  double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
  return lo + (hi - lo) * unit;
}

float Noise::white() { return static_cast<float>(uniform(-1.0, 1.0)); }

float Noise::pink() {
  // A sum of leaky integrators at spread-out rates approximates the 1/f slope well within
  // the audible band, at the cost of seven multiplies.
  float w = white();
  float* b = pink_;
  b[0] = 0.99886f * b[0] + w * 0.0555179f;
  b[1] = 0.99332f * b[1] + w * 0.0750759f;
  b[2] = 0.96900f * b[2] + w * 0.1538520f;
  b[3] = 0.86650f * b[3] + w * 0.3104856f;
  b[4] = 0.55000f * b[4] + w * 0.5329522f;
  b[5] = -0.7616f * b[5] - w * 0.0168980f;
  float out = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362f;
  b[6] = w * 0.115926f;
  return out * 0.11f;
}

float Noise::brown() {
  // Leaky rather than pure integration, so the walk cannot drift off to a large offset.
  brown_ = (brown_ + 0.02f * white()) / 1.02f;
  return brown_ * 3.5f;
}

}  // namespace sfx
