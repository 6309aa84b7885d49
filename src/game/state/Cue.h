#pragma once
// The game's sound cues. A behaviour raises one where something sounds (a bolt flies, a coin
// drops, a button is pressed); the round controller's sound step plays the cue's source and
// lowers it again in the same frame. The values number the controller's sound sources after
// the music, in this order.
#include <cstddef>

namespace eng {
class Scene;
}  // namespace eng

namespace game {

enum class Cue {
  audio_fire = 1,
  audio_fire_hit,
  audio_ice,
  audio_ice_hit,
  audio_wind,
  audio_wind_hit,
  /// Held: raised by the fire wall's caster and lowered by the wall itself when it burns out;
  /// its sound repeats while it stays raised.
  audio_fire_area,
  audio_ice_area,
  audio_ice_area_hit,
  audio_wind_area,
  audio_laser,
  audio_laser_hit,
  audio_player_jump,
  audio_coin_drop,
  audio_coin_take,
  audio_buttons,
  audio_victory,
  audio_defeat,
  /// The hero takes a blow.
  audio_player_hit,
  /// The Core takes a blow.
  audio_core_hit,
};

/// How many cues there are.
inline constexpr std::size_t kCueCount = 20;
static_assert(static_cast<std::size_t>(Cue::audio_core_hit) == kCueCount,
              "the last cue counts them");

/// The cue's place in a list of every cue, from 0 for audio_fire.
constexpr std::size_t CueIndex(Cue cue) { return static_cast<std::size_t>(cue) - 1; }

/// The cue at place `index` of that list.
constexpr Cue CueAt(std::size_t index) { return static_cast<Cue>(index + 1); }

/// Raises `cue` in the game state of `scene` (GameState::raise): its sound plays in this
/// frame's sound step, or the next frame's when raised after it.
void RaiseCue(eng::Scene& scene, Cue cue);

}  // namespace game
