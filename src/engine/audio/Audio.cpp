#include "engine/audio/Audio.h"

#include <algorithm>

namespace eng {

void Audio::setMasterVolume(float v) {
  master_ = std::clamp(v, 0.0f, 1.0f);
  gainChanged();
}

void Audio::setMuted(bool on) {
  muted_ = on;
  gainChanged();
}

float Audio::gain(float volume) const {
  return muted_ ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * master_;
}

}  // namespace eng
