/*
 * Turns button presses into changes of the engine's music and effects groups and writes the
 * outcome into the texts. The audio service holds volume and mute, and levels are worked out from
 * it whenever needed, so nothing is stored here. Step and Switch both end in Write to keep the
 * texts in line. Without an audio service they change nothing, and the texts stay as they are.
 */
#include "game/ui/SoundSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiText.h"

namespace game {

ENG_REGISTER(SoundSettings);
ENG_OPERATION(SoundSettings, MusicQuieter);
ENG_OPERATION(SoundSettings, MusicLouder);
ENG_OPERATION(SoundSettings, MusicMute);
ENG_OPERATION(SoundSettings, EffectsQuieter);
ENG_OPERATION(SoundSettings, EffectsLouder);
ENG_OPERATION(SoundSettings, EffectsMute);

namespace {

struct Row {
  eng::SoundGroup group;
  const char* level;
  const char* muteLabel;
};
// Ties each group to the names of its two text objects, so that Write serves both with one loop.
constexpr Row kRows[] = {{eng::SoundGroup::music, "MusicLevel", "MusicMuteLabel"},
                         {eng::SoundGroup::effects, "EffectsLevel", "EffectsMuteLabel"}};

eng::UiText* TextNamed(const eng::Object& root, const char* name) {
  for (eng::UiText* t : root.getAllBeneath<eng::UiText>(true))
    if (t->object().name() == name) return t;
  return nullptr;
}

}  // namespace

void SoundSettings::setup() { Write(); }

void SoundSettings::MusicQuieter() { Step(eng::SoundGroup::music, -1); }
void SoundSettings::MusicLouder() { Step(eng::SoundGroup::music, 1); }
void SoundSettings::MusicMute() { Switch(eng::SoundGroup::music); }
void SoundSettings::EffectsQuieter() { Step(eng::SoundGroup::effects, -1); }
void SoundSettings::EffectsLouder() { Step(eng::SoundGroup::effects, 1); }
void SoundSettings::EffectsMute() { Switch(eng::SoundGroup::effects); }

eng::Audio* SoundSettings::audio() const { return scene().services().audio; }

int SoundSettings::level(eng::SoundGroup group) const {
  const eng::Audio* a = audio();
  // Rounds to the nearest step, because a stored fraction may come back slightly low: were kSteps
  // 10, 6.9999 has to read as 7, where a plain cast would give 6. Without audio the level reads as
  // full.
  return a ? static_cast<int>(std::lround(a->groupVolume(group) * kSteps)) : kSteps;
}

void SoundSettings::Step(eng::SoundGroup group, int by) {
  eng::Audio* a = audio();
  if (!a) return;
  // Counting in whole steps keeps rounding errors from adding up over many presses, and a press at
  // either end stays there.
  const int to = std::clamp(level(group) + by, 0, kSteps);
  // The cast comes before the division; dividing the integers would give 0 for every level below
  // kSteps.
  a->setGroupVolume(group, static_cast<float>(to) / kSteps);
  // A louder step is heard: it turns a muted group on again.
  if (by > 0) a->setGroupMuted(group, false);
  Write();
}

void SoundSettings::Switch(eng::SoundGroup group) {
  eng::Audio* a = audio();
  if (!a) return;
  // The volume is not touched, so the level is kept for when the group is unmuted.
  a->setGroupMuted(group, !a->groupMuted(group));
  Write();
}

void SoundSettings::Write() {
  const eng::Audio* a = audio();
  if (!a) return;
  for (const Row& row : kRows) {
    // Level 0 reads "off" just as a muted group does, but the button's label follows the mute
    // alone: at level 0 and not muted, the texts are "off" and "Mute".
    const bool off = a->groupMuted(row.group) || level(row.group) == 0;
    if (eng::UiText* t = TextNamed(object(), row.level))
      t->text = off ? "off" : std::to_string(level(row.group)) + " / " + std::to_string(kSteps);
    if (eng::UiText* t = TextNamed(object(), row.muteLabel))
      t->text = a->groupMuted(row.group) ? "Unmute" : "Mute";
  }
}

}  // namespace game
