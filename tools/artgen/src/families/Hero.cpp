// The mage: a bearded wizard in a blue robe and a purple pointed hat, holding a staff with an
// arcane orb. 48 x 48 frames facing right, soles on the bottom row, pivot half a unit above them.
#include <cmath>

#include "../FigureKit.h"
#include "Families.h"

namespace art {
namespace {

// Row 47 is the last of the 48, so the soles touch the lower edge.
constexpr int kSize = 48, kGround = 47, kPivotAbove = 16;

// The defaults are the mage standing at rest, so a pose sets only what differs. Angles are in
// degrees, with 0 forward, 90 up and -90 down.
struct MagePose {
  float bob = 0;                       // upper body lowered (px)
  float lean = 0;                      // head and shoulders pushed forward (px)
  float frontFoot = 3, backFoot = -3;  // feet x offsets from the centre
  float frontLift = 0, backLift = 0;   // feet raised (px)
  float armDeg = -30;                  // front arm, from the shoulder
  float staffDeg = 90;                 // staff, through the hand
  float staffUp = 23, staffDown = 16;  // staff length above and below the hand
  bool glow = false;                   // orb charged
  int spark = 0;                       // size of the casting spark at the orb
  float flare = 0;                     // robe hem widened and raised
  float hatLift = 0;                   // hat lifted off the head
  float hatTip = 0;                    // hat tip blown back further
  bool wince = false;                  // eyes shut
  float squash = 0;                    // body shortened (px): crouch before a jump
  bool staffShown = true;
};

struct Joints {
  Vec head, shoulder, hand;
  float hemY;
};

// Works out the points that the drawing functions share. Bob and squash lower head and shoulder
// but not the hem, so the robe shortens in a crouch and a negative squash stretches it. The hem
// rises with the flare and with the higher foot: flare 2 and lifts 5 and 4 give 44 - 1.4 - 2.5 =
// 40.1.
Joints joints(const MagePose& p) {
  Joints j;
  const float down = p.bob + p.squash;
  j.head = {25 + p.lean, 19 + down};
  j.shoulder = {23.5f + p.lean * 0.6f, 26 + down};
  j.hand = polar(j.shoulder, 9, p.armDeg);
  j.hemY = 44 - p.flare * 0.7f - std::max(p.frontLift, p.backLift) * 0.5f;
  return j;
}

void boot(Canvas& c, float x, float liftPx) {
  c.layer([&](Canvas& l) {
    l.ellipse(x + 0.5f, kGround - 1.0f - liftPx, 3.2f, 2.0f, Pal::Brown);
    l.rect(int(x) - 2, int(kGround - 3 - liftPx), 3, 2, Pal::Brown);
    l.shade(ramp::Brown);
  });
}

// The lean moves the top edge in full, the waist by half and the hem not at all, so the robe bends
// over planted feet. Flare pushes each hem corner outwards.
void robe(Canvas& c, const MagePose& p, const Joints& j) {
  c.layer([&](Canvas& l) {
    const float top = j.shoulder.y - 1, hem = j.hemY, lean = p.lean * 0.6f, f = p.flare;
    l.polygon({{18 + lean, top},
               {30 + lean, top},
               {32 + lean * 0.5f + f * 0.5f, (top + hem) / 2},
               {34.5f + f, hem},
               {30 + f * 0.5f, hem + 1.5f},
               {19 - f * 0.5f, hem + 1.5f},
               {14.5f - f, hem},
               {17 + lean * 0.5f - f * 0.5f, (top + hem) / 2}},
              Pal::Robe);
    l.shade(ramp::Robe, 2);
    // Belt with a gold buckle, and a dark band along the hem.
    const int belt = int(top + (hem - top) * 0.4f);
    for (int x = 16; x < 34; ++x)
      if (l.filled(x, belt)) l.put(x, belt, Pal::BrownDark);
    l.put(int(28 + lean), belt, Pal::Gold);
    l.put(int(28 + lean), belt - 1, Pal::Gold);
    for (int x = 10; x < 40; ++x) {
      const int y = int(hem);
      if (l.filled(x, y)) l.put(x, y, Pal::RobeDark);
    }
  });
}

// Face first, then the beard in a layer of its own over the chin. An open eye is two pixels on top
// of each other, a shut one two side by side.
void head(Canvas& c, const MagePose& p, const Joints& j) {
  const Vec h = j.head;
  c.layer([&](Canvas& l) {
    l.ellipse(h.x, h.y, 4.5f, 5.0f, Pal::Skin);
    l.shade(ramp::Skin);
    l.put(int(h.x + 4.5f), int(h.y + 0.5f), Pal::Skin);  // nose
    if (p.wince) {
      l.put(int(h.x + 2), int(h.y - 1), Pal::Outline);
      l.put(int(h.x + 1), int(h.y - 1), Pal::Outline);
    } else {
      l.put(int(h.x + 2), int(h.y - 1), Pal::Outline);
      l.put(int(h.x + 2), int(h.y), Pal::Outline);
    }
  });
  // A long white beard makes the mage read as a wizard even at a glance.
  c.layer([&](Canvas& l) {
    l.polygon({{h.x - 3, h.y + 1.5f},
               {h.x + 5, h.y + 1.5f},
               {h.x + 3.5f, h.y + 7},
               {h.x + 1, h.y + 10.5f},
               {h.x - 1.5f, h.y + 6}},
              Pal::White);
    l.shade(ramp::Bone);
  });
}

// Placed from the head, so it follows lean and bob. A hatTip of 3 moves the point 3 px further
// back and 0.9 px down, as if bent by wind.
void hat(Canvas& c, const MagePose& p, const Joints& j) {
  const float bx = j.head.x - 0.5f, by = j.head.y - 4.5f - p.hatLift, tip = p.hatTip;
  c.layer([&](Canvas& l) {
    l.polygon({{bx - 5.5f, by},
               {bx + 6, by},
               {bx + 1.5f, by - 7},
               {bx - 4 - tip, by - 12 + tip * 0.3f},
               {bx - 2, by - 6}},
              Pal::Purple);
    l.ellipse(bx + 0.5f, by, 10.5f, 2.2f, Pal::Purple);
    l.shade(ramp::Purple);
    for (int x = int(bx - 6); x < int(bx + 7); ++x)
      for (int y = int(by - 3); y < int(by - 1); ++y)
        if (l.filled(x, y) && l.filled(x, y - 2)) l.put(x, y, Pal::Gold);
    l.put(int(bx), int(by - 6), Pal::Yellow);
  });
}

// Both ends are measured from the hand in opposite directions, so the staff always passes through
// the grip.
void staff(Canvas& c, const MagePose& p, const Joints& j) {
  const Vec top = polar(j.hand, p.staffUp, p.staffDeg);
  const Vec bottom = polar(j.hand, p.staffDown, p.staffDeg + 180);
  c.layer([&](Canvas& l) {
    l.stroke(bottom, top, 2.4f, Pal::Brown);
    l.shade(ramp::Brown);
    l.disc(top.x, top.y, 3.2f, p.glow ? Pal::PurpleLight : Pal::Purple);
    // A glowing orb skips the shading and stays one flat light colour.
    if (!p.glow) l.shade(ramp::Purple);
    l.put(int(top.x - 1), int(top.y - 1), Pal::White);
    l.put(int(top.x), int(top.y - 1), p.glow ? Pal::White : Pal::PurpleLight);
  });
  if (p.spark > 0) {
    c.layer(
        [&](Canvas& l) {
          l.sparkle(int(top.x), int(top.y), p.spark, Pal::Yellow);
          // Integer division: spark 4 gives a white core of size 2, spark 1 a size of 0.
          l.sparkle(int(top.x), int(top.y), p.spark / 2, Pal::White);
        },
        Pal::None);
  }
}

void arm(Canvas& c, const Joints& j) {
  c.layer([&](Canvas& l) {
    l.taper(j.shoulder, j.hand, 5, 4, Pal::Robe);
    l.shade(ramp::Robe);
  });
  c.layer([&](Canvas& l) {
    l.disc(j.hand.x, j.hand.y, 2.0f, Pal::Skin);
    l.shade(ramp::Skin);
  });
}

// The order is the depth: the back boot goes under the robe and the front one over it, the hat
// covers the top of the head, and the arm comes last so the hand closes over the staff.
Canvas drawMage(const MagePose& p) {
  Canvas c(kSize, kSize);
  const Joints j = joints(p);
  boot(c, 24 + p.backFoot, p.backLift);
  robe(c, p, j);
  boot(c, 24 + p.frontFoot, p.frontLift);
  head(c, p, j);
  hat(c, p, j);
  if (p.staffShown) staff(c, p, j);
  arm(c, j);
  return c;
}

// --- poses -------------------------------------------------------------------------------

MagePose idlePose(int i) {
  MagePose p;
  p.bob = i >= 2 ? 1 : 0;
  p.spark = i == 1 ? 1 : 0;
  return p;
}

// Sets the feet and their lifts and adds to bob; the rest of the pose passes through unchanged.
// That lets the attack poses borrow just the legs.
MagePose walkLegs(MagePose p, int i, int n, float stride, float raise) {
  p.frontFoot = stride * wave(i, n);
  p.backFoot = -stride * wave(i, n);
  p.frontLift = raise * lift(i, n, 0.25f);
  p.backLift = raise * lift(i, n, 0.75f);
  p.bob += std::fabs(wave(i, n, 0.25f)) < 0.5f ? 1 : 0;
  return p;
}

MagePose walkPose(int i) {
  MagePose p = walkLegs(MagePose{}, i, 6, 4, 2);
  p.armDeg = -30 + 6 * wave(i, 6);
  // The staff turns against the arm by the same angle, so it sways less than the hand alone would
  // suggest.
  p.staffDeg = 90 - 6 * wave(i, 6);
  return p;
}

MagePose runPose(int i) {
  MagePose p = walkLegs(MagePose{}, i, 6, 7, 4);
  p.lean = 3;
  p.flare = 1.5f;
  p.hatTip = 3;
  p.armDeg = -35;
  p.staffDeg = 55;
  return p;
}

// Swings from behind the head to the front. Frame 2 is the strike, with the arm at 5 degrees, the
// largest spark and a lean.
MagePose attackUpper(int i) {
  MagePose p;
  static constexpr float arm[] = {125, 75, 5, -30};
  static constexpr float staffDir[] = {120, 95, 15, 60};
  static constexpr int spark[] = {0, 1, 4, 2};
  p.armDeg = arm[i % 4];
  p.staffDeg = staffDir[i % 4];
  p.spark = spark[i % 4];
  p.glow = i % 4 <= 2;
  // The shorter staff keeps the strike inside the frame: its hand is near x = 33.7, and 14 px at
  // 15 degrees ends near 47.2, where the usual 23 px would reach 55.9.
  p.staffUp = 14, p.staffDown = 12;
  p.lean = i % 4 == 2 ? 2 : 0;
  return p;
}

// Upper body from the attack, legs from a walk. The cycle has four frames here, not six, to match
// the attack.
MagePose attackWalkPose(int i) {
  MagePose up = attackUpper(i);
  MagePose legs = walkLegs(MagePose{}, i, 4, 4, 2);
  up.frontFoot = legs.frontFoot, up.backFoot = legs.backFoot;
  up.frontLift = legs.frontLift, up.backLift = legs.backLift, up.bob = legs.bob;
  return up;
}

MagePose attackRunPose(int i) {
  MagePose up = attackUpper(i);
  MagePose legs = walkLegs(MagePose{}, i, 4, 7, 4);
  up.frontFoot = legs.frontFoot, up.backFoot = legs.backFoot;
  up.frontLift = legs.frontLift, up.backLift = legs.backLift, up.bob = legs.bob;
  // Added to the lean and not set, so the strike frame still reaches further, 4 px against 2.
  up.lean += 2, up.flare = 1.5f, up.hatTip = 3;
  return up;
}

// Jumps: a crouch, a stretch, a tuck at the top, and the robe flaring up while falling.
Canvas jumpUp(int i) {
  MagePose p;
  p.staffUp = 16, p.staffDown = 14;
  if (i == 0) {
    p.squash = 3, p.flare = 1.5f, p.armDeg = -40, p.staffDeg = 70;
  } else {
    p.squash = -2, p.frontLift = 3, p.backLift = 2, p.armDeg = 40, p.staffDeg = 100, p.hatTip = 2;
  }
  // The stretched frame is also moved one pixel up, to leave the ground.
  return shifted(drawMage(p), 0, i == 0 ? 0 : -1);
}

Canvas jumpTop(int i) {
  MagePose p;
  p.staffUp = 14, p.staffDown = 12;
  p.frontLift = 5, p.backLift = 4, p.frontFoot = 4, p.backFoot = -2;
  // The hat starts on the head and is one pixel off in the second frame; fall() carries on with 1
  // and 2.
  p.flare = 2, p.armDeg = 20 + 10 * float(i), p.staffDeg = 80, p.hatLift = float(i);
  return shifted(drawMage(p), 0, -2);
}

Canvas fall(int i) {
  MagePose p;
  p.staffUp = 14, p.staffDown = 12;
  p.frontLift = 2, p.backLift = 3, p.flare = 3 + float(i), p.armDeg = 60, p.staffDeg = 110;
  p.hatLift = 1.0f + float(i), p.hatTip = 1;
  return shifted(drawMage(p), 0, -2);
}

// Shared by hit() and by the start of death(), so a change here alters both animations.
MagePose hitPose() {
  MagePose p;
  p.staffUp = 14, p.staffDown = 12;
  p.lean = -3, p.wince = true, p.hatLift = 2, p.armDeg = 150, p.staffDeg = 135, p.flare = 1;
  p.frontFoot = 5, p.backFoot = -2;
  return p;
}

Canvas hit(int i) { return i == 0 ? flashed(drawMage(hitPose())) : drawMage(hitPose()); }

// Knees and limp build on the hit pose, so the eyes stay shut. The fall turns the finished picture
// by 45 and then 90 degrees about the ground at x = 24, and the last two frames fade the lying
// body to 0.6 and 0.25.
Canvas death(int i) {
  MagePose knees = hitPose();
  knees.squash = 4, knees.lean = -1, knees.armDeg = -20, knees.staffDeg = 30;
  // Limp for the fall: the arm along the body, so the staff ends up lying beside it.
  MagePose limp = knees;
  limp.armDeg = -90, limp.staffDeg = 95, limp.wince = true;
  switch (i) {
    case 0:
      return drawMage(hitPose());
    case 1:
      return drawMage(knees);
    case 2:
      return fallen(drawMage(limp), 45, 24, kGround);
    case 3:
      return fallen(drawMage(limp), 90, 24, kGround);
    case 4:
      return faded(fallen(drawMage(limp), 90, 24, kGround), 0.6f);
    default:
      return faded(fallen(drawMage(limp), 90, 24, kGround), 0.25f);
  }
}

template <class PoseFn>
std::function<Canvas(int)> posed(PoseFn f) {
  return [f](int i) { return drawMage(f(i)); };
}

}  // namespace

// The staff is left out because it would stand at about x = 31, inside the cropped columns 9 to
// 40. The arm hangs down for the same reason.
Canvas mageBust() {
  MagePose p;
  p.staffShown = false, p.armDeg = -80;
  return drawMage(p).cropped(9, 0, 32, 32);
}

// Frame counts must equal the cycle lengths used in the poses, 6 for walk and run and 4 for the
// attacks, or the loops would jump. The jump, fall, hit and death recipes return finished
// pictures, so they need no posed().
std::vector<Sheet> heroSheets() {
  const Pivot pivot = feetPivot(kSize, kPivotAbove);
  Sheet s("mage");
  s.anim("idle", 4, kSize, kSize, pivot, posed(idlePose));
  s.anim("walk", 6, kSize, kSize, pivot, posed(walkPose));
  s.anim("run", 6, kSize, kSize, pivot, posed(runPose));
  s.anim("jump_up", 2, kSize, kSize, pivot, jumpUp);
  s.anim("jump_top", 2, kSize, kSize, pivot, jumpTop);
  s.anim("fall", 2, kSize, kSize, pivot, fall);
  s.anim("attack", 4, kSize, kSize, pivot, posed(attackUpper));
  s.anim("attack_walk", 4, kSize, kSize, pivot, posed(attackWalkPose));
  s.anim("attack_run", 4, kSize, kSize, pivot, posed(attackRunPose));
  s.anim("hit", 2, kSize, kSize, pivot, hit);
  s.anim("death", 6, kSize, kSize, pivot, death);
  return {std::move(s)};
}

}  // namespace art
