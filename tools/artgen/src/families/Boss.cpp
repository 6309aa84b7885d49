// The level-ten boss: a dark armoured knight with bone horns, a glowing red visor, a red cape
// and a greatsword with red runes. 128 x 112 frames facing right, soles on the bottom row,
// pivot one unit above them.
#include <cmath>

#include "../Biped.h"
#include "../FigureKit.h"
#include "Families.h"

namespace art {
namespace {

// The pivot height is kPivotAbove / kH = 32 / 128 = 0.25 of the frame.
constexpr int kW = 128, kH = 128, kPivotAbove = 32;
// The body stands left of the middle, which leaves 78 px on its right for the sword. kSword is the
// reach of the blade from the hand, in pixels, and also sets where the spell effects sit.
constexpr float kCentre = 50, kSword = 34;

// Travels through the pose as a plain number: keyed() stores it, greatsword() and spellEffects()
// read it.
enum Effect { kNone, kCharge, kFireball, kLightning, kSlash };

// Hangs from the back shoulder to just above the ground. The flap value moves the lower corners
// more than the middle: at flap 1, f is 3 and the far hem corner goes 4.5 px further back, the
// side point 3 px, while the top edge stays put.
void cape(Canvas& c, const BipedJoints& j) {
  const Vec s = j.backShoulder + Vec{-2, -2};
  const float f = 3 * j.pose->flap, g = float(j.biped->ground());
  c.layer([&](Canvas& l) {
    l.polygon({s,
               {s.x + 8, s.y},
               {s.x + 4, g - 6},
               {s.x - 6 - f, g - 2},
               {s.x - 14 - f * 1.5f, g - 8},
               {s.x - 12 - f, s.y + 20}},
              Pal::Red);
    l.shade(ramp::Red, 2);
    // The folds come after shade(), so that pass does not run over them.
    for (int k = 0; k < 3; ++k)
      l.line(int(s.x - 2 - k * 3), int(s.y + 12), int(s.x - 4 - k * 4 - f), int(g - 6),
             Pal::RedDark);
  });
}

// Paints straight on the canvas it is given, with no layer of its own, and relies on the body
// being there already: the filled() tests keep belt and skirt inside the figure's outline.
void armour(Canvas& l, const BipedJoints& j) {
  const Vec mid = (j.hip + j.neck) * 0.5f;
  // Gold-trimmed chest plate with a red gem, a belt and skirt plates.
  l.shade(ramp::Steel, 2);
  l.polygon({{mid.x - 6, mid.y - 12},
             {mid.x + 12, mid.y - 12},
             {mid.x + 9, mid.y + 4},
             {mid.x + 3, mid.y + 8},
             {mid.x - 3, mid.y + 4}},
            Pal::GreyDark);
  l.shade(ramp::Steel);
  l.ellipse(mid.x + 5, mid.y - 4, 3, 3, Pal::Red);
  l.put(int(mid.x + 4), int(mid.y - 6), Pal::RedLight);
  const int belt = int(j.hip.y - 2);
  // Three rows, the top one Yellow as a lit edge and the two below it Gold.
  for (int x = 0; x < l.width(); ++x)
    for (int y = belt; y < belt + 3; ++y)
      if (l.filled(x, y)) l.put(x, y, y == belt ? Pal::Yellow : Pal::Gold);
  // Dark slits in each fifth column split the skirt into plates. A slit starts only where the
  // pixel right under the belt is filled.
  for (int x = 0; x < l.width(); ++x)
    if (l.filled(x, belt + 3) && x % 5 == 0)
      for (int y = belt + 3; y < belt + 8; ++y)
        if (l.filled(x, y)) l.put(x, y, Pal::Deep);
}

// Horns first, so the face guard lies over their roots. Each horn is two tapers that share a point
// and a width of 3 there, which hides the joint.
void helmet(Canvas& c, const BipedJoints& j) {
  const Vec h = j.head;
  const BipedPose& p = *j.pose;
  c.layer([&](Canvas& l) {  // bone horns curling up
    l.taper({h.x - 3, h.y - 7}, {h.x - 9, h.y - 15}, 5, 3, Pal::White);
    l.taper({h.x - 9, h.y - 15}, {h.x - 7, h.y - 22}, 3, 1, Pal::White);
    l.taper({h.x + 4, h.y - 7}, {h.x + 9, h.y - 16}, 5, 3, Pal::White);
    l.taper({h.x + 9, h.y - 16}, {h.x + 8, h.y - 23}, 3, 1, Pal::White);
    l.shade(ramp::Bone);
  });
  c.layer([&](Canvas& l) {  // face guard jutting forward
    l.polygon({{h.x + 2, h.y - 2}, {h.x + 12, h.y + 1}, {h.x + 9, h.y + 8}, {h.x + 1, h.y + 9}},
              Pal::GreyDark);
    l.shade(ramp::Steel);
    const int vy = int(h.y + 1);
    l.rect(int(h.x + 3), vy, 8, 2, Pal::Outline);
    // A dead boss keeps only the dark slit. A wince dims the glow to RedDark but leaves the red
    // pixel at the end.
    if (!p.dead) {
      const Pal glow = p.wince ? Pal::RedDark : Pal::RedLight;
      l.rect(int(h.x + 6), vy, 3, 1, glow);
      l.put(int(h.x + 9), vy, Pal::Red);
    }
    for (int k = 0; k < 3; ++k) l.put(int(h.x + 5 + k * 2), int(h.y + 6), Pal::Outline);
  });
}

// Builds the sword along the weapon angle from the front hand: glow, blade, then guard, grip and
// pommel, so that the guard covers the start of the blade.
void greatsword(Canvas& c, const BipedJoints& j) {
  const Vec h = j.frontHand;
  const float d = j.pose->weapon;
  if (j.pose->effect == kCharge) {  // the blade glows red while the boss gathers power
    c.layer(
        [&](Canvas& l) {
          // The width switches between 11 and 13 px on even and odd ticks, which makes the glow
          // pulse.
          l.stroke(polar(h, 3, d), polar(h, kSword + 2, d), 11.0f + float(j.pose->tick % 2) * 2,
                   Pal::Red);
          l.stroke(polar(h, 3, d), polar(h, kSword, d), 8, Pal::RedLight);
        },
        Pal::RedDark);
  }
  c.layer([&](Canvas& l) {
    l.stroke(polar(h, 3, d), polar(h, kSword - 3, d), 6, Pal::Grey);
    // The point is a triangle that starts 30 px from the hand, 3 px to each side, and ends at 36.
    // It overlaps the stroke, which runs to 31, so no gap shows at any angle.
    l.polygon({polar(polar(h, kSword - 4, d), 3, d + 90), polar(h, kSword + 2, d),
               polar(polar(h, kSword - 4, d), 3, d - 90)},
              Pal::Grey);
    l.shade(ramp::Grey);
    l.stroke(polar(h, 6, d), polar(h, kSword - 6, d), 1, Pal::Deep);
    // Runes sit 9, 15, 21 and 27 px from the hand, on the dark groove.
    for (int k = 0; k < 4; ++k) {
      const Vec r = polar(h, 9 + k * 6, d);
      l.put(int(r.x), int(r.y), Pal::RedLight);
    }
  });
  c.layer([&](Canvas& l) {
    l.stroke(polar(polar(h, 3, d), 6, d + 90), polar(polar(h, 3, d), 6, d - 90), 3, Pal::GreyDark);
    l.stroke(polar(h, 4, d + 180), polar(h, 2, d), 2.5f, Pal::BrownDark);
    l.disc(polar(h, 6, d + 180).x, polar(h, 6, d + 180).y, 2, Pal::Red);
    l.disc(polar(h, 3, d).x, polar(h, 3, d).y, 1.5f, Pal::RedLight);
  });
}

// Draws the effect named by the pose, with the tick as its clock. Positions are derived from the
// hand, the shoulder and the weapon angle, so an effect follows the sword when a pose is changed.
// kNone falls to the default and adds nothing.
void spellEffects(Canvas& c, const BipedJoints& j) {
  const BipedPose& p = *j.pose;
  const Vec tip = polar(j.frontHand, kSword, p.weapon);
  const int t = p.tick;
  switch (p.effect) {
    case kCharge:
      c.layer(
          [&](Canvas& l) {
            for (int k = 0; k < 5; ++k) {
              const Vec s = polar(j.frontHand, 8 + k * 6, p.weapon);
              // The sum k + t shifts each sparkle by -1, 0 or 1 px and switches its size between 1
              // and 2, so they flicker out of step without random numbers, and the output stays
              // repeatable.
              l.sparkle(int(s.x) + (k + t) % 3 - 1, int(s.y) - 2, 1 + (k + t) % 2, Pal::RedLight);
            }
            l.thin(2, t);
          },
          Pal::None);
      break;
    case kFireball: {
      // A fireball swelling at the sword's point.
      const float r = 3 + t * 1.6f;
      const Vec at = polar(j.frontHand, kSword - 2, p.weapon);
      c.layer(
          [&](Canvas& l) {
            l.disc(at.x, at.y, r, Pal::Red);
            l.disc(at.x - 0.5f, at.y - 0.5f, r * 0.65f, Pal::Orange);
            l.disc(at.x - 1, at.y - 1, r * 0.3f, Pal::Yellow);
          },
          Pal::RedDark);
      break;
    }
    case kLightning:
      c.layer(
          [&](Canvas& l) {
            for (int k = 0; k < 4; ++k) {
              // Four forks, 90 degrees apart, turn by 25 degrees a frame: the first points to 30,
              // then 55. Each bends by 40 degrees halfway.
              const float a = 30.0f + 90.0f * k + 25.0f * t;
              const Vec m = polar(tip, 5, a), e = polar(m, 5, a + 40);
              l.line(int(tip.x), int(tip.y), int(m.x), int(m.y), Pal::Yellow);
              l.line(int(m.x), int(m.y), int(e.x), int(e.y), Pal::White);
            }
            l.disc(tip.x, tip.y, 2.5f, Pal::White);
          },
          Pal::PurpleDark);
      break;
    case kSlash:
      c.layer(
          [&](Canvas& l) {
            // Centred on the shoulder and not the hand, as the whole arm swings. The lighter arc
            // is thinner and shorter, so red shows around it.
            l.arc(j.frontShoulder.x, j.frontShoulder.y, kSword + 2, kSword + 7, -60, 60, Pal::Red);
            l.arc(j.frontShoulder.x, j.frontShoulder.y, kSword + 4, kSword + 6, -50, 50,
                  Pal::RedLight);
          },
          Pal::RedDark);
      break;
    default:
      break;
  }
}

// Describes the body in numbers and hangs the drawing functions above on it as hooks. These must
// keep to the joints they are handed, as the poses move them.
Biped boss() {
  BodyPlan b;
  b.width = kW, b.height = kH, b.centreX = kCentre;
  b.legLen = 22, b.legW = 9, b.torsoW = 22, b.shoulderW = 32, b.torsoH = 28, b.headR = 9.5f,
  b.headOffset = {3, -11};
  b.armLen = 20, b.armW = 8;
  b.skin = b.torso = b.legs = b.arms = ramp::Steel;
  b.feet = Pal::Deep;
  b.shadeDepth = 2;
  b.behind = cape;
  b.body = armour;
  b.face = helmet;
  b.weapon = greatsword;
  b.front = [](Canvas& c, const BipedJoints& j) {
    c.layer([&](Canvas& l) {  // pauldron over the sword arm
      const Vec s = j.frontShoulder;
      l.ellipse(s.x, s.y - 1, 7, 5.5f, Pal::GreyDark);
      l.shade(ramp::Steel);
      l.arc(s.x, s.y - 1, 5, 7, 20, 160, Pal::Red);
      l.put(int(s.x - 1), int(s.y - 6), Pal::RedLight);
    });
    // Last in this hook, so effects lie over the pauldron.
    spellEffects(c, j);
  };
  return Biped(b);
}

// The base of the other poses, directly or through recoil() and kneel(). A change here moves
// whatever they do not set themselves.
BipedPose stand() {
  BipedPose p;
  p.frontArm = -60, p.backArm = -105, p.weapon = -35;
  p.frontFoot = 6, p.backFoot = -6;
  return p;
}

BipedPose idle(int i) {
  BipedPose p = stand();
  p.bob = (i == 1 || i == 2) ? 1 : 0;
  p.flap = wave(i, 4);
  p.tick = i;
  return p;
}

// One step cycle of n frames. The feet move in opposite directions and their lifts are half a
// cycle apart. The arms swing against the legs: when wave() is 1 the front foot is fully forward
// and the front arm goes from -60 to -68, back towards hanging straight down.
BipedPose walk(int i, int n, float stride, float raise, float lean) {
  BipedPose p = stand();
  p.frontFoot = stride * wave(i, n), p.backFoot = -stride * wave(i, n);
  p.frontLift = raise * lift(i, n, 0.25f), p.backLift = raise * lift(i, n, 0.75f);
  p.bob = std::fabs(wave(i, n, 0.25f)) < 0.5f ? 2 : 0;
  p.frontArm -= 8 * wave(i, n), p.backArm += 8 * wave(i, n);
  p.lean = lean, p.flap = wave(i, n, 0.5f), p.tick = i;
  return p;
}

BipedPose keyed(float arm, float weapon, float lean, float crouch, int effect, int tick) {
  BipedPose p = stand();
  p.frontArm = arm, p.weapon = weapon, p.lean = lean, p.crouch = crouch, p.effect = effect,
  p.tick = tick;
  // A strong forward lean widens the stance into a lunge. The limit is above 2, so magicFire()
  // with a lean of 2 keeps the normal stance.
  if (lean > 2) p.frontFoot = 10, p.backFoot = -8;
  return p;
}

// Winds up over four frames: the arm goes from 150 to 165 degrees, the lean from -1 to -4 and the
// crouch from 1 to 4. The glow starts with the second frame.
BipedPose preMotion(int i) {
  return keyed(150 + 5.0f * i, 175, -1.0f - i, float(i + 1), i >= 1 ? kCharge : kNone, i);
}

BipedPose run(int i) {
  BipedPose p = walk(i, 4, 12, 7, 6);
  // Replaces the arm swing and flap set by walk(). The added 1 holds the cape out behind.
  p.frontArm = -25, p.weapon = -5, p.flap = 1 + 0.3f * wave(i, 4);
  return p;
}

// The frame number indexes the tables directly, so the frame count given in bossSheets() must not
// exceed their five entries. Frame 2, where the sword comes down, carries the slash.
BipedPose attack(int i) {
  static constexpr float arm[] = {120, 95, 20, -35, -50};
  static constexpr float weapon[] = {110, 95, 10, -55, -40};
  static constexpr float lean[] = {-2, -3, 3, 5, 2};
  static constexpr float crouch[] = {1, 2, 0, 4, 2};
  return keyed(arm[i], weapon[i], lean[i], crouch[i], i == 2 ? kSlash : kNone, i);
}

// Raises the sword, charges in frame 1 and slashes in frame 2. Four entries, so four frames at
// most. A lean of 4 makes the last two a lunge.
BipedPose blade(int i) {
  static constexpr float arm[] = {160, 170, 15, -10};
  static constexpr float weapon[] = {170, 185, 0, -20};
  return keyed(arm[i], weapon[i], i >= 2 ? 4.0f : -2.0f, i == 1 ? 3.0f : 1.0f,
               i == 2 ? kSlash : (i == 1 ? kCharge : kNone), i);
}

// The pose itself stands still; only the tick changes, and the fireball grows with it.
BipedPose magicFire(int i) { return keyed(5, 0, 2, 1, kFireball, i); }

BipedPose magicLightning(int i) {
  return keyed(80 + 2.0f * (i % 2), 88, -1, float(i % 2), kLightning, i);
}

BipedPose recoil() {
  BipedPose p = stand();
  p.lean = -4, p.wince = true, p.frontArm = 140, p.weapon = 150, p.backArm = 170;
  p.frontFoot = 9, p.backFoot = -5;
  return p;
}

BipedPose kneel() {
  BipedPose p = recoil();
  p.crouch = 8, p.lean = -2, p.frontArm = -80, p.weapon = -90, p.frontFoot = 10, p.backFoot = -10;
  return p;
}

// Straight arms and sword lie along the body once the picture is turned. Clearing wince and
// setting dead puts the visor out.
BipedPose limp() {
  BipedPose p = kneel();
  p.wince = false, p.dead = true, p.frontArm = -92, p.weapon = -92, p.backArm = -88;
  return p;
}

// Flash, kneel, flash, then the fall. The last three frames turn the finished picture of limp() by
// 35, 70 and 90 degrees about the ground under the body's centre, so the fall needs no poses of
// its own.
Canvas death(const Biped& b, int i) {
  const int g = b.ground(), cx = int(kCentre);
  switch (i) {
    case 0:
      return flashed(b.draw(recoil()));
    case 1:
      return b.draw(kneel());
    case 2:
      return flashed(b.draw(kneel()));
    case 3:
      return fallen(b.draw(limp()), 35, cx, g);
    case 4:
      return fallen(b.draw(limp()), 70, cx, g);
    default:
      return fallen(b.draw(limp()), 90, cx, g);
  }
}

// Copies the figure into the recipe: the packer calls it after bossSheets() has returned and its
// local is gone.
template <class Fn>
std::function<Canvas(int)> posed(const Biped& b, Fn f) {
  return [b, f](int i) { return b.draw(f(i)); };
}

}  // namespace

std::vector<Sheet> bossSheets() {
  const Biped b = boss();
  const Pivot pivot = feetPivot(kH, kPivotAbove);
  Sheet s("boss");
  s.anim("idle", 4, kW, kH, pivot, posed(b, idle));
  // walk() needs the cycle length, and it has to equal the frame count of 6 for the loop to close.
  s.anim("walk", 6, kW, kH, pivot, posed(b, [](int i) { return walk(i, 6, 8, 4, 0); }));
  s.anim("pre_motion", 4, kW, kH, pivot, posed(b, preMotion));
  s.anim("run", 4, kW, kH, pivot, posed(b, run));
  s.anim("attack", 5, kW, kH, pivot, posed(b, attack));
  s.anim("blade", 4, kW, kH, pivot, posed(b, blade));
  s.anim("magic_fire", 4, kW, kH, pivot, posed(b, magicFire));
  s.anim("magic_lightning", 4, kW, kH, pivot, posed(b, magicLightning));
  s.anim("hit", 2, kW, kH, pivot, [b](int i) {
    const Canvas c = b.draw(recoil());
    return i == 0 ? flashed(c) : c;
  });
  s.anim("death", 6, kW, kH, pivot, [b](int i) { return death(b, i); });
  s.anim("dead", 1, kW, kH, pivot,
         [b](int) { return faded(fallen(b.draw(limp()), 90, int(kCentre), b.ground()), 0.7f); });
  return {std::move(s)};
}

}  // namespace art
