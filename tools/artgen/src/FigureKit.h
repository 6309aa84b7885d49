#pragma once
// Helpers shared by the character recipes: animation waves, hit flashes, greyed copies and the
// fall of a dying figure onto its back.
#include "Canvas.h"

namespace art {

/// sin of frame i of n around the cycle, shifted by `phase` turns: -1..1.
float wave(int i, int n, float phase = 0);
/// The same, 0..1 and never negative: a foot lift or a bounce.
float lift(int i, int n, float phase = 0);
/// A white-hot copy: every colour two shades lighter, the outline kept.
Canvas flashed(const Canvas& c);
/// A colourless copy (locked heroes, disabled buttons).
Canvas greyed(const Canvas& c);
/// The figure turned by `deg` about its feet at (footX, groundRow), re-outlined and set back
/// on the ground: positive angles fall backwards for a figure that faces right.
Canvas fallen(const Canvas& standing, float deg, int footX, int groundRow);
/// A copy with opacity a.
Canvas faded(Canvas c, float a);
/// A copy moved by (dx, dy).
Canvas shifted(const Canvas& c, int dx, int dy);

}  // namespace art
