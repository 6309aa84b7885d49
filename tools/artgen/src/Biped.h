#pragma once
// A two-legged figure built from a body plan (sizes, materials and drawing hooks for the parts
// that make a kind recognisable) and a pose (bob, lean, feet, arms, weapon). Goblins, the orc,
// the imps and the boss are all bipeds; their recipes only say what differs.
#include <functional>

#include "Canvas.h"

namespace art {

struct BipedPose {
  float bob = 0;                         // body lowered (px)
  float lean = 0;                        // head and shoulders forward (px; negative leans back)
  float frontFoot = 2, backFoot = -2;    // feet x offsets from the body centre
  float frontLift = 0, backLift = 0;     // feet raised (px)
  float frontArm = -70, backArm = -110;  // arm directions from the shoulders (degrees)
  float weapon = 60;                     // weapon direction from the front hand (degrees)
  float crouch = 0;                      // legs shortened (px): wind-ups and landings
  bool wince = false;                    // eyes squeezed shut
  bool dead = false;                     // eyes crossed out
  int effect = 0;                        // a kind-specific extra (0 none): swipe, charge, flame
  float flap = 0;                        // wings or cape, -1..1
  int tick = 0;                          // frame counter for flickering details
};

class Biped;

/// Where the parts of a posed biped are, for the drawing hooks.
struct BipedJoints {
  const Biped* biped = nullptr;
  const BipedPose* pose = nullptr;
  Vec hip, neck, head, frontShoulder, backShoulder, frontHand, backHand, frontFoot, backFoot;
};

struct BodyPlan {
  int width = 40, height = 40;  // frame size; the soles stand on the bottom row
  float centreX = 20;           // body centre column
  float legLen = 6, legW = 3.5f;
  float torsoW = 12, torsoH = 11;
  float shoulderW = 0;  // above 0: a wedge torso this wide at the shoulders (armour, brutes)
  float headR = 6;
  Vec headOffset{2, -3};  // head centre from the neck
  float armLen = 8, armW = 3;
  Ramp skin = ramp::Green;   // head and bare limbs
  Ramp torso = ramp::Brown;  // clothes or armour of the body
  Ramp legs = ramp::Green;
  Ramp arms = ramp::Green;
  Pal feet = Pal::BrownDark;
  int shadeDepth = 1;
  std::function<void(Canvas&, const BipedJoints&)> behind;  // wings, tail, cape
  std::function<void(Canvas&, const BipedJoints&)> body;    // belt, armour over the torso
  std::function<void(Canvas&, const BipedJoints&)> face;    // ears, eyes, tusks, horns
  std::function<void(Canvas&, const BipedJoints&)> weapon;  // held in the front hand
  std::function<void(Canvas&, const BipedJoints&)> front;   // drawn last: hand glows, swipes
};

class Biped {
 public:
  explicit Biped(BodyPlan plan) : plan_(std::move(plan)) {}
  const BodyPlan& plan() const { return plan_; }
  int ground() const { return plan_.height - 1; }

  BipedJoints joints(const BipedPose& p) const;
  Canvas draw(const BipedPose& p) const;

  /// Eyes at `at`: open (`iris` with a dark pupil on the facing side), squeezed or crossed out.
  static void eye(Canvas& c, Vec at, const BipedPose& p, Pal iris, int size = 2);

 private:
  void leg(Canvas& c, const BipedJoints& j, bool front) const;
  void arm(Canvas& c, const BipedJoints& j, bool front) const;
  void torso(Canvas& c, const BipedJoints& j) const;
  void head(Canvas& c, const BipedJoints& j) const;

  BodyPlan plan_;
};

}  // namespace art
