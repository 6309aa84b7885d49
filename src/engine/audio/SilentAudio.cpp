/*
 * Stands in for a sound device by bookkeeping alone: a start records the clock and the clip's
 * length, and whether a voice still plays is worked out from those when asked.
 */
#include "engine/audio/SilentAudio.h"

#include <stdexcept>

namespace eng {

SilentAudio::SilentAudio(TimeSource now) : now_(std::move(now)) {
  if (!now_) throw std::invalid_argument("SilentAudio needs a time source");
}

Audio::Voice SilentAudio::startVoice(const SoundClip& clip, float volume, bool loop,
                                     SoundGroup group) {
  double t = now_();
  Voice v = next_++;
  voices_[v] = {t, clip.length, loop};
  if (keepStarts) started_.push_back({clip.name, t, volume, loop, group});
  return v;
}

bool SilentAudio::isPlaying(Voice v) const {
  auto it = voices_.find(v);
  if (it == voices_.end()) return false;
  const Playing& p = it->second;
  // The clock may go back to 0 when a new scene starts; a voice from before has ended.
  double elapsed = now_() - p.start;
  if (elapsed < 0) return false;
  // A 2-second clip started at 5 still plays at 6.5 and has ended at 7; a looping one has no end
  // of its own.
  return p.loop || elapsed < p.length;
}

void SilentAudio::stop(Voice v) { voices_.erase(v); }

void SilentAudio::update() {
  for (auto it = voices_.begin(); it != voices_.end();)
    it = isPlaying(it->first) ? std::next(it) : voices_.erase(it);
}

}  // namespace eng
