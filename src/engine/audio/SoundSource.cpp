/*
 * Ties one clip to an object's life in the scene. Loading turns the clip's name into a sound, and
 * play() starts it on the scene's audio back end and remembers that back end with the voice.
 * stop() and isPlaying() work through this remembered pair, and detaching or deactivating the
 * object stops the voice.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace eng {

ENG_REGISTER(SoundSource);

// Leaves out playingOn_ and voice_, so a copy cannot stop or report the original's voice.
SoundSource::SoundSource(const SoundSource& o)
    : Behaviour(o),
      clip(o.clip),
      loop(o.loop),
      volume(o.volume),
      playOnSetup(o.playOnSetup),
      group(o.group),
      sound_(o.sound_) {}

void SoundSource::fields(FieldVisitor& v) {
  v.field("clip", clip);
  v.field("loop", loop);
  v.field("volume", volume, Range{0, 1});
  v.field("playOnSetup", playOnSetup);
  // Which group's settings it is heard by: designer data that no play changes.
  static const std::vector<std::string> kGroups = {"effects", "music"};
  // Choice refers to an int, so the group passes through a local one and is written back
  // afterwards.
  int g = static_cast<int>(group);
  v.constant("group", Choice{g, kGroups});
  group = static_cast<SoundGroup>(g);
}

void SoundSource::loadAssets(Assets& assets) {
  if (volume < 0.0f || volume > 1.0f)
    throw AssetFieldError("volume", "volume must be within 0..1, got " + std::to_string(volume));
  if (clip.empty()) {
    sound_ = nullptr;
    return;
  }
  try {
    sound_ = &assets.sound(clip);
  } catch (const DataError& e) {
    // The sound's own file and what is wrong with it; the loader adds where the clip is named.
    const std::string in = e.jsonPath().empty() ? e.file() : e.file() + " at " + e.jsonPath();
    throw AssetFieldError("clip", "no usable sound '" + clip + "' (" + in + "): " + e.expected());
  }
}

void SoundSource::setup() {
  if (playOnSetup) play();
}

void SoundSource::onDetach() { stop(); }

void SoundSource::onActiveChanged(bool active) {
  if (!active) stop();
}

Audio* SoundSource::audio() const {
  Object& o = object();
  return o.scene() ? o.scene()->services().audio : nullptr;
}

void SoundSource::play() {
  // Comes before the checks, so a call that cannot start anything still ends the earlier voice.
  stop();
  Audio* a = audio();
  if (!a || !sound_ || !object().active()) return;
  // Code can change volume after loadAssets() checked it, hence the clamp.
  voice_ = a->start(*sound_, std::clamp(volume, 0.0f, 1.0f), loop, group);
  playingOn_ = a;
}

void SoundSource::stop() {
  if (playingOn_) playingOn_->stop(voice_);
  playingOn_ = nullptr;
  voice_ = 0;
}

bool SoundSource::isPlaying() const { return playingOn_ && playingOn_->isPlaying(voice_); }

}  // namespace eng
