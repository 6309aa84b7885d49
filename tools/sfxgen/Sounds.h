#pragma once
// One recipe per sound of the game. Each makes a track exactly `seconds` long at any level;
// the catalogue then sets the level and smooths the edges.
#include "Track.h"

namespace sfx::sounds {

// Bolts and their hits.
Track fire(double seconds);
Track fireHit(double seconds);
Track ice(double seconds);
Track iceHit(double seconds);
Track wind(double seconds);
Track windHit(double seconds);

// Area spells and the final beam.
Track fireArea(double seconds);
Track iceArea(double seconds);
Track iceAreaHit(double seconds);
Track windArea(double seconds);
Track laser(double seconds);
Track laserHit(double seconds);

// The hero, pickups, the interface, the end of a level.
Track playerJump(double seconds);
Track coinDrop(double seconds);
Track coinTake(double seconds);
Track buttons(double seconds);
Track noMana(double seconds);
Track victory(double seconds);
Track defeat(double seconds);

// Blows taken by the hero and by the Core.
Track playerHit(double seconds);
Track coreHit(double seconds);

/// The loops of music: a fixed number of bars at a fixed tempo, so `seconds` must be
/// musicSeconds() (the field's) or titleMusicSeconds() (the start screen's).
Track music(double seconds);
double musicSeconds();
Track titleMusic(double seconds);
double titleMusicSeconds();

}  // namespace sfx::sounds
