#pragma once
// Resonant two-pole filter giving low, band and high outputs at once. The band output with a
// moving centre is the whistle of wind and the swirl of a tornado; the cutoff may move every
// sample without blowing up (the topology stays stable under modulation).

namespace sfx {

class StateVariable {
 public:
  struct Out {
    float low, band, high;
  };

  /// `q` 0.5 is soft and wide, 5 and more a narrow whistle; the band output peaks at 1
  /// whatever the q.
  Out process(float x, double hz, double q);

 private:
  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
};

}  // namespace sfx
