#include "Catalogue.h"

#include <array>

#include "Sounds.h"

namespace sfx {

namespace {

constexpr double kEffectPeak = -3.0;
// Square-wave blips are dense (their RMS sits close to their peak) and the jump is heard all
// the time: lower peaks bring them to the loudness of the noisy effects.
constexpr double kBlipPeak = -8.0;
constexpr double kPickupPeak = -6.0;
// The music plays at 0.45 under effects at 0.8 (the scenes' volumes): -4 dBFS puts its peaks
// 6 dB under the effects' as heard, clear under the fight without covering it.
constexpr double kMusicPeak = -4.0;
constexpr int kMusicRate = Track::kRate / 2;
constexpr double kEdgeFade = 0.005;

using enum Shape;
namespace s = sounds;

const std::array<SoundSpec, 23> kSounds{{
    {"fire", 0.50, OneShot, kEffectPeak, s::fire},
    {"fire_hit", 0.35, OneShot, kEffectPeak, s::fireHit},
    {"ice", 0.60, OneShot, kEffectPeak, s::ice},
    {"ice_hit", 0.30, OneShot, kEffectPeak, s::iceHit},
    {"wind", 0.55, OneShot, kEffectPeak, s::wind},
    {"wind_hit", 0.25, OneShot, kEffectPeak, s::windHit},
    {"fire_area", 1.80, Loop, kEffectPeak, s::fireArea},
    {"ice_area", 1.60, OneShot, kEffectPeak, s::iceArea},
    {"ice_area_hit", 0.22, OneShot, kEffectPeak, s::iceAreaHit},
    {"wind_area", 1.40, OneShot, kEffectPeak, s::windArea},
    {"laser", 1.00, OneShot, kEffectPeak, s::laser},
    {"laser_hit", 0.30, OneShot, kEffectPeak, s::laserHit},
    {"player_jump", 0.16, OneShot, kBlipPeak, s::playerJump},
    {"coin_drop", 0.65, OneShot, kEffectPeak, s::coinDrop},
    {"coin_take", 0.35, OneShot, kPickupPeak, s::coinTake},
    {"buttons", 0.06, OneShot, kEffectPeak, s::buttons},
    {"no_mana", 0.30, OneShot, kEffectPeak, s::noMana},
    {"victory", 2.00, OneShot, kEffectPeak, s::victory},
    {"defeat", 2.00, OneShot, kEffectPeak, s::defeat},
    {"player_hit", 0.30, OneShot, kEffectPeak, s::playerHit},
    {"core_hit", 0.70, OneShot, kEffectPeak, s::coreHit},
    {"music_title", sounds::titleMusicSeconds(), Loop, kMusicPeak, s::titleMusic, kMusicRate},
    {"music", sounds::musicSeconds(), Loop, kMusicPeak, s::music, kMusicRate},
}};

}  // namespace

std::span<const SoundSpec> catalogue() { return kSounds; }

const SoundSpec* findSound(std::string_view name) {
  for (const SoundSpec& recipe : kSounds)
    if (recipe.name == name) return &recipe;
  return nullptr;
}

Track render(const SoundSpec& recipe) {
  Track track = recipe.make(recipe.seconds);
  if (recipe.rate == Track::kRate / 2) track.halveRate();
  if (recipe.shape == OneShot) track.fadeEdges(kEdgeFade);
  track.scaleToPeak(recipe.peakDb);
  return track;
}

}  // namespace sfx
