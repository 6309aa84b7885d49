#pragma once
// The back end of headless runs and tests: plays nothing, but keeps every voice "playing"
// for its clip's length of simulated time, so game logic that waits on a sound still runs.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"

namespace eng {

class SilentAudio : public Audio {
 public:
  /// Seconds of simulated time now; normally the running scene's clock.
  using TimeSource = std::function<double()>;
  /// What was started, in order; tests read it to count starts.
  struct Started {
    std::string clip;
    double at = 0;
    float volume = 1;
    bool loop = false;
    SoundGroup group = SoundGroup::effects;
  };

  explicit SilentAudio(TimeSource now);

  /// Keep every start in started(); off, nothing piles up over a run of hours.
  bool keepStarts = true;

  bool isPlaying(Voice v) const override;
  void stop(Voice v) override;
  void update() override;

  const std::vector<Started>& started() const { return started_; }
  /// Voices still held (playing, or finished since the last update).
  std::size_t voices() const { return voices_.size(); }

 protected:
  Voice startVoice(const SoundClip& clip, float volume, bool loop, SoundGroup group) override;

 private:
  struct Playing {
    double start;
    double length;
    bool loop;
  };
  TimeSource now_;
  Voice next_ = 1;
  std::unordered_map<Voice, Playing> voices_;
  std::vector<Started> started_;
};

}  // namespace eng
