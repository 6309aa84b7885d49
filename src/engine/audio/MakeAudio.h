#pragma once
// Picks the sound back end of a windowed run: the mixer when a sound device opens, the
// silent back end otherwise, so a machine without sound still plays the game.
#include <iosfwd>
#include <memory>

#include "engine/audio/SilentAudio.h"

namespace eng {

/// The mixer, or, when no device can be opened, a SilentAudio on `now` (the running scene's
/// clock), saying so on `err` the first time in the process ("no audio device (...): sound
/// is off"). `mute` starts either one muted. A MixerAudio can be told apart by dynamic_cast,
/// to pause it while the window is in the background.
std::unique_ptr<Audio> makeAudio(bool mute, SilentAudio::TimeSource now, std::ostream& err);

}  // namespace eng
