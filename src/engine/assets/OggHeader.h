#pragma once
// What an Ogg Vorbis file says of its sound: channels, sample rate and how many sample frames
// it holds. The pages are walked through, never decoded: the first must carry the Vorbis
// identification header, the last must end the stream, and its granule position is the
// number of frames. The browser's copy of the game keeps its music so, compressed; the
// limits are those of WAV files (WavHeader), so the mixer's conversion stays bounded alike.
#include <cstdint>
#include <istream>
#include <string>

namespace eng {

struct OggHeader {
  int channels = 0;
  int sampleRate = 0;
  std::uint64_t frames = 0;

  /// Seconds of sound.
  float seconds() const;
  /// The bytes of its samples once decoded (16-bit), before the mixer converts them.
  std::uint64_t decodedBytes() const { return frames * static_cast<std::uint64_t>(channels) * 2; }

  /// Reads the pages of `in`; throws a DataError naming `file` and what was wrong for anything
  /// that is not one whole Ogg Vorbis stream within WavHeader's limits.
  static OggHeader read(std::istream& in, const std::string& file);
};

}  // namespace eng
