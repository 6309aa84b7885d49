#pragma once
// The sound back end: plays clips as voices, with a master volume and a mute switch, and a
// volume and a mute switch of each group of sounds (the music, the effects), which a player's
// settings set. Sound sources ask it for voices; the silent back end and the mixer back end
// implement it.
// It must outlive every scene that plays on it: sources stop their voices when they go.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/audio/SoundClip.h"

namespace eng {

/// The group a voice is heard in: its group's volume and mute switch apply to it.
enum class SoundGroup : int { effects = 0, music = 1 };
inline constexpr int kSoundGroups = 2;

class Audio {
 public:
  /// One started clip. 0 is never a voice, so it can mean "none".
  using Voice = std::uint64_t;

  virtual ~Audio() = default;

  /// Starts `clip` from its beginning as a new voice of `group`. `volume` is the source's own,
  /// 0..1; the group's volume and mute switch, the master volume and the mute switch apply on
  /// top, and keep applying while it plays.
  Voice start(const SoundClip& clip, float volume, bool loop,
              SoundGroup group = SoundGroup::effects) {
    return startVoice(clip, volume, loop, group);
  }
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
  /// A group's volume, 0..1 (clamped); default 1.
  void setGroupVolume(SoundGroup group, float v);
  float groupVolume(SoundGroup group) const { return groups_[Index(group)].volume; }
  /// A muted group's voices keep running without sound, as when everything is muted.
  void setGroupMuted(SoundGroup group, bool on);
  bool groupMuted(SoundGroup group) const { return groups_[Index(group)].muted; }
  /// What a voice of `group` from a source at `volume` is heard at: 0 when muted.
  float gain(float volume, SoundGroup group = SoundGroup::effects) const;

 protected:
  Audio() = default;
  /// What start does: the back end's own voice.
  virtual Voice startVoice(const SoundClip& clip, float volume, bool loop, SoundGroup group) = 0;
  /// Called after a volume or mute switch changes, so a back end can re-apply gains.
  virtual void gainChanged() {}

 private:
  struct Group {
    float volume = 1.0f;
    bool muted = false;
  };
  static std::size_t Index(SoundGroup g) { return static_cast<std::size_t>(g); }

  float master_ = 1.0f;
  bool muted_ = false;
  std::array<Group, kSoundGroups> groups_{};
};

}  // namespace eng
