#pragma once
// The sound back end of a real device: every voice on its own SDL_mixer channel, clips
// loaded once per file and kept for the back end's life. The mixer is one per process, so
// only one of these may be open at a time; it must outlive every scene that plays on it.
//
// Nothing it plays clips, however many sounds play at once. The mixer adds its channels up in
// 16 bits and saturates on every addition, so a limiter on its output alone would come too
// late: each clip is kept at 1/kHeadroom of its level, the sum has that much room to grow
// before anything saturates, and a Limiter on the final mix brings it back up and keeps it
// within full scale.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Limiter.h"

namespace eng {

class MixerAudio : public Audio {
 public:
  /// No sound device could be opened (none present, no driver, or it is busy).
  struct NoDevice : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  /// How far under its own level each clip is mixed (12 dB): the room the mix has to add up
  /// in before the limiter, a crowd of loud sounds at once.
  static constexpr float kHeadroom = 4;

  /// Opens the device: 44.1 kHz, 16-bit stereo, a short buffer, 32 channels (more are added
  /// when all are busy). Throws NoDevice when there is none.
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  /// A paused voice is still playing.
  bool isPlaying(Voice v) const override;
  void stop(Voice v) override;

  /// Silence while the window is in the background: every voice holds where it is, and
  /// voices started meanwhile wait too, until unpaused.
  void setPaused(bool on);
  bool paused() const { return paused_; }
  /// Loads a clip's samples now, so its first start does not read the disk.
  void preload(const SoundClip& clip) { chunk(clip); }
  /// Decodes a clip from the bytes of its file, `file` (relative to the assets folder), and
  /// keeps it in place of any kept for the same path, so its first start reads nothing. The
  /// header is checked first as loading checks it (WavHeader, or OggHeader for a .ogg file),
  /// so the decoder never sees values it would convert without end. Throws DataError naming
  /// `file`.
  void load(const SoundClip& clip, std::string_view bytes, const std::string& file);

 protected:
  /// Loads the clip on its first start (a DataError naming the file if the mixer cannot
  /// read it). Returns 0, and plays nothing, only when every possible channel is busy.
  Voice startVoice(const SoundClip& clip, float volume, bool loop, SoundGroup group) override;
  void gainChanged() override;

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  struct Channel {
    Voice voice = 0;  // 0: free, or its voice was stopped
    float volume = 1.0f;
    SoundGroup group = SoundGroup::effects;
  };

  using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

  Mix_Chunk* chunk(const SoundClip& clip);
  /// Returns once SDL's tick count is past 0, so a pause asked for now holds.
  static void WaitPastFirstTick();
  /// The samples of a WAV or Ogg Vorbis file's bytes (by `file`'s extension) in the mixer's
  /// format, brought down by kHeadroom; a DataError names `file`.
  static ChunkPtr decode(std::string_view bytes, const std::string& file);
  /// The mixer's last step in its audio thread: the limiter over the whole mix.
  static void SDLCALL PostMix(void* self, Uint8* stream, int len);
  /// The channel `v` plays on, or -1 when another voice has had it since.
  int channelOf(Voice v) const;
  /// A channel that plays nothing, adding channels if all are busy; -1 when none can be had.
  int freeChannel();
  int level(float volume, SoundGroup group) const;

  std::vector<Channel> channels_;
  std::map<std::string, ChunkPtr, std::less<>> chunks_;
  std::uint64_t serial_ = 0;
  bool paused_ = false;
  /// The device's channels, and the limiter that only the audio thread touches once open.
  int deviceChannels_ = 2;
  Limiter limiter_;
};

}  // namespace eng
