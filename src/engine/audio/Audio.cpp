/*
 * Stores the clamped volumes and the mute switches, then calls gainChanged so a back end can ask
 * gain again for its voices.
 */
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

void Audio::setGroupVolume(SoundGroup group, float v) {
  groups_[Index(group)].volume = std::clamp(v, 0.0f, 1.0f);
  gainChanged();
}

void Audio::setGroupMuted(SoundGroup group, bool on) {
  groups_[Index(group)].muted = on;
  gainChanged();
}

float Audio::gain(float volume, SoundGroup group) const {
  const Group& g = groups_[Index(group)];
  // A source at 0.5 in a group at 0.5 under a master of 0.8 gives 0.2.
  return muted_ || g.muted ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * g.volume * master_;
}

}  // namespace eng
