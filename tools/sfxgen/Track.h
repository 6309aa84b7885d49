#pragma once
// A mono sound being made: float samples, made at the game's rate, and the mixer's operations
// on them (mixing in, levels, edge fades, loop seams, halving the rate to store it smaller).
#include <cstddef>
#include <vector>

namespace sfx {

class Track {
 public:
  /// The rate every sound is made at, and the game plays at.
  static constexpr int kRate = 44100;

  /// Silence, `seconds` long (rounded to whole samples) at kRate.
  explicit Track(double seconds);

  std::size_t size() const { return samples_.size(); }
  /// Samples a second: kRate, or half of it once halveRate() has run.
  int rate() const { return rate_; }
  double seconds() const { return static_cast<double>(size()) / rate_; }
  float& operator[](std::size_t i) { return samples_[i]; }
  float operator[](std::size_t i) const { return samples_[i]; }
  const std::vector<float>& samples() const { return samples_; }

  /// Adds `f(t)` (t in seconds from the start) to every sample, in order, so `f` may keep
  /// oscillators and filters running from one sample to the next.
  template <class F>
  void add(F&& f) {
    for (std::size_t i = 0; i < samples_.size(); ++i)
      samples_[i] += static_cast<float>(f(static_cast<double>(i) / rate_));
  }
  /// Passes every sample through `f(sample, t)` in order: filters and gain curves.
  template <class F>
  void shape(F&& f) {
    for (std::size_t i = 0; i < samples_.size(); ++i)
      samples_[i] = static_cast<float>(f(samples_[i], static_cast<double>(i) / rate_));
  }

  /// Mixes `other` (of the same rate) in from `atSeconds` on, times `gain`; what would run
  /// past the end is lost.
  void mix(const Track& other, double atSeconds, float gain = 1.0f);

  float peak() const;
  float rms() const;
  /// Scales so the loudest sample sits at `dbfs` (e.g. -3). Silence stays silence.
  void scaleToPeak(double dbfs);
  /// Linear fade in over the first and out over the last `seconds`: no click at either end.
  void fadeEdges(double seconds);

  /// Makes a seamless loop of the first `loopSeconds`: the rest (the overhang, at most as long
  /// as the loop) is cross-faded over the loop's head, so the last sample runs on into the
  /// first. Equal-power curves: right for noise-like sound, whose two halves are unrelated.
  void crossfadeLoop(double loopSeconds);
  /// Makes a seamless loop of the first `loopSeconds` by adding what rings on past its end
  /// (echoes, releases) onto its start, as it would sound while the loop repeats. Right for
  /// music, whose downbeat must not be faded.
  void foldTail(double loopSeconds);
  /// Turns a loop round (the last samples move to the front or the first to the back) so it
  /// starts at the quietest upward zero crossing within `seconds` of its start: a loop started
  /// from silence then starts without a click, and the seam stays where it was.
  void startAtZeroCrossing(double seconds);
  /// Keeps every other sample, after a low-pass that removes what the lower rate cannot
  /// hold (above about 10 kHz), so nothing folds back as a whistle: half the bytes, for long
  /// music whose top octave is only the hats' air. The filter runs round the ends, as a loop
  /// repeats, so a seamless loop stays seamless. Needs an even number of samples, and more
  /// than the filter's 191.
  void halveRate();

 private:
  std::size_t samplesOf(double seconds) const;

  int rate_ = kRate;
  std::vector<float> samples_;
};

/// Level in dB relative to full scale (0 dBFS is a full-scale sample).
double toDb(double gain);
double fromDb(double db);

}  // namespace sfx
