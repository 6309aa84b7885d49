#pragma once
// Every sound the game plays, under the name the game looks it up by
// (sounds/<name>.wav), with its length, kind and level.
#include <span>
#include <string_view>

#include "Track.h"

namespace sfx {

enum class Shape {
  /// Played once: fades in and out over 5 ms so it starts and stops without a click.
  OneShot,
  /// Repeated back to back: its end runs seamlessly into its start, so no edge fades.
  Loop,
};

struct SoundSpec {
  std::string_view name;
  double seconds;
  Shape shape;
  /// Level of the loudest sample, dB below full scale.
  double peakDb;
  Track (*make)(double seconds);
  /// Samples a second of the file: Track::kRate, or half of it for the long music, which
  /// then takes half the space (the game's mixer brings it back up to its own rate).
  int rate = Track::kRate;
};

/// In the order of the game's sound sources, then the blows taken, the music last.
std::span<const SoundSpec> catalogue();
const SoundSpec* findSound(std::string_view name);

/// The finished sound: made, brought to its file's rate, edges smoothed (one-shots), scaled
/// to its peak level.
Track render(const SoundSpec& recipe);

}  // namespace sfx
