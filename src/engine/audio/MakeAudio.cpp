#include "engine/audio/MakeAudio.h"

#include <atomic>
#include <ostream>

#include "engine/audio/MixerAudio.h"
#include "engine/core/GlobalState.h"

namespace eng {

namespace {

// Said once per process: a game that tries again after a scene load need not repeat it.
std::atomic<bool> g_saidNoDevice{false};
const bool kReset = GlobalState::onReset([] { g_saidNoDevice = false; });

}  // namespace

std::unique_ptr<Audio> makeAudio(bool mute, SilentAudio::TimeSource now, std::ostream& err) {
  std::unique_ptr<Audio> audio;
  try {
    audio = std::make_unique<MixerAudio>();
  } catch (const MixerAudio::NoDevice& e) {
    if (!g_saidNoDevice.exchange(true))
      err << "no audio device (" << e.what() << "): sound is off\n";
    audio = std::make_unique<SilentAudio>(std::move(now));
  }
  audio->setMuted(mute);
  return audio;
}

}  // namespace eng
