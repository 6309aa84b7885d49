#pragma once
// What the header of a RIFF/WAVE file says: PCM format, channels, sample rate and how many
// bytes of sound follow. Only the header is read, never the samples.
#include <cstdint>
#include <istream>
#include <string>

namespace eng {

struct WavHeader {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;  ///< bytes of one sample frame (all channels)
  std::uint32_t dataBytes = 0;

  /// Seconds of sound in the data chunk.
  float seconds() const;

  /// Reads the header from `in`; throws a DataError naming `file` for anything that is not
  /// a whole, uncompressed PCM WAV.
  static WavHeader read(std::istream& in, const std::string& file);
};

}  // namespace eng
