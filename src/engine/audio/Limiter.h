#pragma once
// Keeps the final mix within full scale however many sounds play at once, and leaves a mix
// that never comes near full scale as it is. A peak limiter without look-ahead: its envelope
// jumps to a new peak at once (so no sample ever passes the ceiling) and falls back slowly (so
// the level recovers in a smooth slope after a loud moment, without pumping on each swing of
// the waveform). The gain follows a soft knee: 1 below the knee, bending gradually over it
// into a flat ceiling. All channels of a frame get the same gain, so the stereo image holds.
//
// A pure calculation: no device, no allocation; the sound back end runs it on its final mix in
// the audio callback, and tests feed it buffers.
#include <cstddef>
#include <cstdint>

namespace eng {

class Limiter {
 public:
  struct Shape {
    /// The highest level that comes out, full scale being 1 (-0.3 dBFS).
    float ceiling = 0.966f;
    /// How wide the soft knee is, in dB, centred on the ceiling: levels up to a half-width
    /// under the ceiling pass unchanged (here -2.3 dBFS, about 0.77: one effect over the
    /// music), levels from a half-width over it come out at the ceiling.
    float kneeDb = 4.0f;
    /// Seconds for the envelope to fall by a factor of e (8.7 dB) once the peak has passed.
    float releaseSeconds = 0.25f;
  };

  explicit Limiter(int sampleRate);
  Limiter(int sampleRate, Shape shape);

  /// The gain for the next frame, whose loudest sample (in absolute value, full scale 1) is
  /// `peak`: at most 1, and never so much that `peak` comes out above the ceiling.
  float gainFor(float peak);

  /// Limits `frames` frames of `channels` interleaved float samples in place.
  void process(float* samples, std::size_t frames, int channels);

  /// Limits `frames` frames of `channels` interleaved 16-bit samples in place. They hold the
  /// mix at 1/`headroom` of its level, as the sound back end mixes it (so that the adding up
  /// of many sounds never saturates on the way): each comes out brought up by `headroom` and
  /// limited, rounded to the nearest step.
  void process(std::int16_t* samples, std::size_t frames, int channels, float headroom);

  /// Brings `count` 16-bit samples down to 1/`headroom` of their level, rounded to the
  /// nearest step: what a sound is made before it is mixed, for process to bring it back.
  static void lower(std::int16_t* samples, std::size_t count, float headroom);

  /// The gain of the last frame: 1 when nothing was limited.
  float gain() const { return gain_; }
  /// Levels at or under this pass unchanged.
  float kneeStart() const { return kneeStart_; }
  const Shape& shape() const { return shape_; }

 private:
  /// The gain of the static curve for an envelope level `level` > kneeStart_.
  float CurveGain(float level) const;

  Shape shape_;
  float kneeStart_;
  float ceilingDb_;
  /// The envelope's fall each frame once the peak has passed.
  float release_;
  float envelope_ = 0;
  float gain_ = 1;
};

}  // namespace eng
