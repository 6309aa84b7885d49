#pragma once
// A sound clip (asset): a WAV or Ogg Vorbis file and what its header says.
#include <string>

namespace eng {

struct SoundClip {
  std::string name;
  /// Resolved path of the sound file.
  std::string path;
  /// Seconds of sound.
  float length = 0.0f;
  int sampleRate = 0;
  int channels = 0;
};

}  // namespace eng
