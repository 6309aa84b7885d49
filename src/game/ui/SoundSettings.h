#pragma once
// The sound row of the return panel: the music's and the effects' levels (0 to 10) and their
// mute switches, set on the engine's sound for the rest of the run, every scene after it too.
// Its buttons call the operations below; the texts "MusicLevel" and "EffectsLevel" beneath
// its object show the level or "off", and each switch's label ("MusicMuteLabel",
// "EffectsMuteLabel") says what a press does.
#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"

namespace game {

class SoundSettings : public eng::Behaviour {
  ENG_COMPONENT(SoundSettings)
 public:
  /// Steps of a group's level, from silent to full.
  static constexpr int kSteps = 10;

  void setup() override;

  void MusicQuieter();
  void MusicLouder();
  void MusicMute();
  void EffectsQuieter();
  void EffectsLouder();
  void EffectsMute();

  /// A group's level in steps, 0 to kSteps, as the audio has it (kSteps without audio).
  int level(eng::SoundGroup group) const;

 private:
  eng::Audio* audio() const;
  void Step(eng::SoundGroup group, int by);
  void Switch(eng::SoundGroup group);
  /// The texts shown again from the audio's settings.
  void Write();
};

}  // namespace game
