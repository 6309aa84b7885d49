#pragma once
// A sound attached to an object: one clip that game code starts, stops and asks about.
// An object may carry several; they keep the order they were attached in.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"

namespace eng {

class SoundSource : public Behaviour {
  ENG_COMPONENT(SoundSource)
 public:
  SoundSource() = default;
  SoundSource(const SoundSource& o);  // a copy is not playing

  /// Name of the sound (sounds/<clip>.wav or .ogg). Default empty: a source without a sound,
  /// whose play() does nothing.
  std::string clip;
  /// Start again from the beginning whenever the clip ends, until stopped. Default false.
  bool loop = false;
  /// 0..1, scaled by the master volume. Default 1. Read when the clip starts.
  float volume = 1.0f;
  /// Start playing in the setup step (waits for the object to be active). Default false.
  bool playOnSetup = false;
  /// The group whose volume and mute switch its voices are heard by, "effects" (the default)
  /// or "music" in data. Read when the clip starts. A constant: the state hash leaves it out.
  SoundGroup group = SoundGroup::effects;

  void fields(FieldVisitor& v) override;
  void loadAssets(Assets& assets) override;
  void setup() override;
  void onDetach() override;
  void onActiveChanged(bool active) override;

  /// Starts the clip from its beginning; a source already playing starts over.
  /// Does nothing without a clip, on an inactive object, or without an audio back end in
  /// the scene's services. Deactivating or removing the object stops it.
  void play();
  void stop();
  bool isPlaying() const;

  /// The clip looked up from `clip` at load time (or set by code); null when none.
  const SoundClip* sound() const { return sound_; }
  void setSound(const SoundClip* s) { sound_ = s; }

 private:
  Audio* audio() const;
  const SoundClip* sound_ = nullptr;
  Audio* playingOn_ = nullptr;
  Audio::Voice voice_ = 0;
};

}  // namespace eng
