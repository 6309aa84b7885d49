#pragma once
// What the header of a RIFF/WAVE file says: PCM format, channels, sample rate and how many
// bytes of sound follow. Only the header is read, never the samples, and it must describe a
// sound the game can play: the mixer converts every clip to its own rate and format, and a
// header far from it (a rate of 2 Hz, a hundred channels, an hour of sound) would have the
// conversion claim memory without end.
#include <cstdint>
#include <istream>
#include <string>

namespace eng {

struct WavHeader {
  /// The sample rates accepted, Hz: telephone quality to studio masters.
  static constexpr int kMinRate = 8000;
  static constexpr int kMaxRate = 192000;
  /// Mono or stereo: the mixer plays in stereo.
  static constexpr int kMaxChannels = 2;
  /// The longest clip accepted, seconds: a whole piece of music, and its conversion to the
  /// mixer's format stays near 100 MB.
  static constexpr int kMaxSeconds = 600;

  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;  ///< bytes of one sample frame (all channels)
  std::uint32_t dataBytes = 0;

  /// Seconds of sound in the data chunk.
  float seconds() const;

  /// Reads the header from `in`; throws a DataError naming `file` and the header's field for
  /// anything that is not a whole, uncompressed PCM WAV within the limits above, with a whole
  /// number of sample frames.
  static WavHeader read(std::istream& in, const std::string& file);
};

}  // namespace eng
