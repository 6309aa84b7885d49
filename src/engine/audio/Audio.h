#pragma once
// The sound back end: plays clips as voices, with a master volume and a mute switch. Sound
// sources ask it for voices; the silent back end and the mixer back end implement it.
// It must outlive every scene that plays on it: sources stop their voices when they go.
#include <cstdint>

#include "engine/audio/SoundClip.h"

namespace eng {

class Audio {
 public:
  /// One started clip. 0 is never a voice, so it can mean "none".
  using Voice = std::uint64_t;

  virtual ~Audio() = default;

  /// Starts `clip` from its beginning as a new voice. `volume` is the source's own, 0..1;
  /// the master volume and the mute switch apply on top.
  virtual Voice start(const SoundClip& clip, float volume, bool loop) = 0;
  /// True from start until the clip has played out (never ends for a loop) or is stopped.
  /// Muting does not end a voice: game logic sees the same sound either way.
  virtual bool isPlaying(Voice v) const = 0;
  /// Ends a voice at once; an ended or unknown voice is ignored.
  virtual void stop(Voice v) = 0;
  /// Once per frame after the frame's steps: lets the back end drop finished voices.
  virtual void update() {}

  /// Scales every voice, 0..1 (clamped); default 1.
  void setMasterVolume(float v);
  float masterVolume() const { return master_; }
  /// A muted back end keeps its voices running without sound.
  void setMuted(bool on);
  bool muted() const { return muted_; }
  /// What a voice of a source at `volume` is heard at: 0 when muted.
  float gain(float volume) const;

 protected:
  Audio() = default;
  /// Called after the master volume or mute changes, so a back end can re-apply gains.
  virtual void gainChanged() {}

 private:
  float master_ = 1.0f;
  bool muted_ = false;
};

}  // namespace eng
