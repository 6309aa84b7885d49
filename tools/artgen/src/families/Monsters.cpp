// The six ordinary monsters: goblin (green, club), red goblin (red, dagger, bandana), orc
// (grey-green, big hammer, tusks), Ent (walking tree), imp (purple, bat wings) and fire imp
// (orange, flame crest, fireball). Frames face right, soles on the bottom row, pivot half a
// unit above them.
#include <cmath>

#include "../Biped.h"
#include "../FigureKit.h"
#include "Families.h"

namespace art {
namespace {

// Shared by bipedSheet and entSheet, so sheets 32, 40, 56 and 64 pixels high all hand feetPivot
// the same distance above the soles.
constexpr int kPivotAbove = 16;

// --- shared motion ---------------------------------------------------------------------

/// One key pose of an attack.
struct AttackKey {
  // In attackPose, frontArm, weapon and crouch replace the standing values, while lean is added to
  // the standing lean.
  float frontArm, weapon, lean, crouch;
  // A key written with four values gets 0, which draws no extra. Of the front callbacks below, the
  // orc's dust and the imp's claw swipe answer to 1, the fire imp's held fireball to 2.
  int effect = 0;
};

// Everything that sets one biped kind's movement apart. The pose functions below start from a copy
// of stand and change only what their animation needs, so an edit to stand shows up in every
// animation.
struct Motion {
  BipedPose stand;
  int walkFrames = 6;
  float stride = 3, raise = 2, walkLean = 0, armSwing = 15;
  bool hop = false;  // imps bounce along instead of striding
  // Must hold at least one key: attackPose takes the frame number modulo its size, and bipedSheet
  // uses that size as the frame count.
  std::vector<AttackKey> attack;
};

// Breathing loop of four frames: 1 and 2 sink the body a pixel and shift the front arm by 4
// degrees, 0 and 3 keep the standing values, so the loop closes without a jump. A positive bob is
// downwards, as walkPose shows by subtracting the hop height from it.
BipedPose idlePose(const Motion& m, int i) {
  BipedPose p = m.stand;
  p.bob += (i == 1 || i == 2) ? 1 : 0;
  p.frontArm += (i == 1 || i == 2) ? -4 : 0;
  p.flap = wave(i, 4);
  p.tick = i;
  return p;
}

// Builds one frame of either gait. Hopping moves both feet together and returns early, so stride,
// raise and armSwing have no effect on a kind with hop set; walkLean applies to both gaits.
BipedPose walkPose(const Motion& m, int i) {
  BipedPose p = m.stand;
  const int n = m.walkFrames;
  p.lean += m.walkLean;
  p.tick = i;
  p.flap = wave(i, n);
  if (m.hop) {
    const float up = lift(i, n, 0.0f) * 3;
    // Both feet rise by the same amount as the body, so the legs keep their length in the air.
    p.frontLift = p.backLift = up;
    p.bob -= up;
    p.frontFoot += 1.5f * wave(i, n, 0.25f);
    p.backFoot -= 1.5f * wave(i, n, 0.25f);
    return p;
  }
  // Assigned, not added, so a foot offset in stand is dropped while striding; the hop above keeps
  // it.
  p.frontFoot = m.stride * wave(i, n);
  p.backFoot = -m.stride * wave(i, n);
  // The two phases lie half a cycle apart, so the feet take turns leaving the ground.
  p.frontLift = m.raise * lift(i, n, 0.25f);
  p.backLift = m.raise * lift(i, n, 0.75f);
  p.bob += std::fabs(wave(i, n, 0.25f)) < 0.5f ? 1 : 0;
  // Each arm gets the opposite sign to the foot on its own side, which makes the arms counter the
  // legs.
  p.frontArm -= m.armSwing * wave(i, n);
  p.backArm += m.armSwing * wave(i, n);
  return p;
}

// Lays one attack key over the stance; the back arm stays as in stand. For the red goblin, with
// standing lean 1, the key lean 4 gives a total of 5.
BipedPose attackPose(const Motion& m, int i) {
  BipedPose p = m.stand;
  const AttackKey& k = m.attack[size_t(i) % m.attack.size()];
  p.frontArm = k.frontArm, p.weapon = k.weapon, p.lean += k.lean, p.crouch = k.crouch;
  p.effect = k.effect;
  p.tick = i;
  // Tests the key's own lean, not the sum, so only a forward key steps out. The red goblin's first
  // key has lean -1: the total is 0 and the foot stays.
  p.frontFoot += k.lean > 0 ? 2 : 0;
  return p;
}

// Lean, arm and weapon angles are overwritten rather than added, so every kind recoils alike
// whatever its stance; only the front foot shifts relative to stand.
BipedPose recoilPose(const Motion& m) {
  BipedPose p = m.stand;
  p.lean = -2.5f, p.wince = true, p.frontArm = 150, p.backArm = 170, p.weapon = 140;
  p.frontFoot += 2;
  return p;
}

// Starts from the recoil, so the body keeps its backward lean and shifted foot when dying goes
// from frame 0 to frame 1. Wince is cleared so that only the dead state is left for the face.
BipedPose limpPose(const Motion& m) {
  BipedPose p = recoilPose(m);
  p.wince = false, p.dead = true, p.frontArm = -95, p.backArm = -85, p.weapon = -90;
  return p;
}

/// idle, walk, attack, hit (unless `withHit` is false), dying and dead of one biped kind.
Sheet bipedSheet(const std::string& name, const Biped& b, const Motion& m) {
  // cx and g give fallen the centre column and ground row of this body plan, so each kind topples
  // about its own footing rather than a fixed spot.
  const int w = b.plan().width, h = b.plan().height, g = b.ground(), cx = int(b.plan().centreX);
  const Pivot pivot = feetPivot(h, kPivotAbove);
  Sheet sheet(name);
  // The lambdas capture by value, so each holds its own copy of the biped and the motion and none
  // depends on the temporaries passed in by monsterSheets.
  sheet.anim("idle", 4, w, h, pivot, [=](int i) { return b.draw(idlePose(m, i)); });
  sheet.anim("walk", m.walkFrames, w, h, pivot, [=](int i) { return b.draw(walkPose(m, i)); });
  sheet.anim("attack", int(m.attack.size()), w, h, pivot,
             [=](int i) { return b.draw(attackPose(m, i)); });
  // Both frames use the same drawing; only the flash on frame 0 differs.
  sheet.anim("hit", 2, w, h, pivot, [=](int i) {
    const Canvas c = b.draw(recoilPose(m));
    return i == 0 ? flashed(c) : c;
  });
  // Frame 0 equals the first hit frame, so a killing blow starts like any other. It returns before
  // the table is read; the fall then goes through 35, 70 and 90 degrees. The table has four
  // entries, so the frame count must not grow without it.
  sheet.anim("dying", 4, w, h, pivot, [=](int i) {
    if (i == 0) return flashed(b.draw(recoilPose(m)));
    static constexpr float angle[] = {0, 35, 70, 90};
    return fallen(b.draw(limpPose(m)), angle[i], cx, g);
  });
  // Same pose and angle as the last dying frame, only faded to 0.8, so the change from dying to
  // dead does not move the body.
  sheet.anim("dead", 1, w, h, pivot,
             [=](int) { return faded(fallen(b.draw(limpPose(m)), 90, cx, g), 0.8f); });
  return sheet;
}

// --- goblins ---------------------------------------------------------------------------

void goblinEars(Canvas& c, const BipedJoints& j, Ramp skin) {
  const Vec h = j.head;
  c.layer([&](Canvas& l) {
    l.polygon({{h.x - 2, h.y - 3.5f}, {h.x - 12, h.y - 8}, {h.x - 9, h.y - 5}, {h.x - 3, h.y + 1}},
              skin.mid);
    l.shade(skin);
    // Put after the shading so that the inner ear pixels keep their dark colour.
    l.put(int(h.x - 6), int(h.y - 4), skin.dark);
    l.put(int(h.x - 5), int(h.y - 3), skin.dark);
  });
}

// The brow line is left out when the figure winces or is dead, while mouth and teeth are drawn in
// every state. The teeth come last and sit one row above the mouth line.
void goblinFace(Canvas& c, const BipedJoints& j, Ramp skin, Pal iris) {
  const Vec h = j.head;
  const BipedPose& p = *j.pose;
  c.layer([&](Canvas& l) {
    l.polygon({{h.x + 4, h.y - 1.5f}, {h.x + 9.5f, h.y + 2}, {h.x + 4, h.y + 3}}, skin.mid);
    l.shade(skin);
  });
  Biped::eye(c, {h.x + 2, h.y - 1}, p, iris);
  if (!p.dead && !p.wince)
    c.line(int(h.x + 1), int(h.y - 3), int(h.x + 4), int(h.y - 2), Pal::Outline);
  c.line(int(h.x + 1), int(h.y + 3), int(h.x + 4), int(h.y + 3), Pal::Outline);
  c.put(int(h.x + 2), int(h.y + 2), Pal::White);
  c.put(int(h.x + 4), int(h.y + 2), Pal::White);
}

// Recolours one row just above the hip, and only where the layer is already filled, so the belt
// follows the body's width by itself. Even columns get the darker tone, odd ones the plain colour,
// which gives the twist.
void rope(Canvas& l, const BipedJoints& j, Pal colour) {
  const int y = int(j.hip.y - 1);
  for (int x = 0; x < l.width(); ++x)
    if (l.filled(x, y)) l.put(x, y, (x % 2) ? colour : darker(colour));
}

// The shaft starts 2 pixels behind the hand and widens from 2.5 to 5.5 at 11 pixels ahead. All
// points come from polar around the hand, so the club turns as a whole with the weapon angle.
void club(Canvas& c, const BipedJoints& j) {
  const Vec h = j.frontHand;
  const float d = j.pose->weapon;
  c.layer([&](Canvas& l) {
    l.taper(polar(h, 2, d + 180), polar(h, 11, d), 2.5f, 5.5f, Pal::Brown);
    l.shade(ramp::Brown);
    const Vec n = polar(h, 8, d);
    l.put(int(n.x + 1), int(n.y), Pal::GreyLight);
    const Vec m = polar(h, 10, d);
    l.put(int(m.x - 1), int(m.y + 1), Pal::GreyLight);
  });
}

void dagger(Canvas& c, const BipedJoints& j) {
  const Vec h = j.frontHand;
  const float d = j.pose->weapon;
  c.layer([&](Canvas& l) {
    l.stroke(polar(h, 1, d), polar(h, 9, d), 2.2f, Pal::GreyLight);
    l.stroke(polar(h, 1, d), polar(h, 8, d), 1.0f, Pal::White);
    // The guard crosses the blade 1.5 pixels from the hand, reaching 2.5 to either side at right
    // angles to the weapon direction.
    l.stroke(polar(polar(h, 1.5f, d), 2.5f, d + 90), polar(polar(h, 1.5f, d), 2.5f, d - 90), 1.2f,
             Pal::Gold);
  });
}

// The centre lies left of the middle of the 48 pixel canvas, which leaves 27 columns in front for
// the swung club.
Biped goblin() {
  BodyPlan b;
  b.width = 48, b.height = 40, b.centreX = 21;
  b.legLen = 6, b.legW = 3.2f, b.torsoW = 12, b.torsoH = 9, b.headR = 6.5f, b.headOffset = {2, -4};
  b.armLen = 7, b.armW = 2.6f;
  b.skin = b.legs = b.arms = ramp::Green, b.torso = ramp::Brown, b.feet = Pal::BrownDark;
  b.body = [](Canvas& l, const BipedJoints& j) { rope(l, j, Pal::BrownLight); };
  b.face = [](Canvas& c, const BipedJoints& j) {
    goblinEars(c, j, ramp::Green);
    goblinFace(c, j, ramp::Green, Pal::Yellow);
  };
  b.weapon = club;
  return Biped(b);
}

Biped redGoblin() {
  BodyPlan b;
  b.width = 48, b.height = 40, b.centreX = 21;
  b.legLen = 7, b.legW = 3, b.torsoW = 11, b.torsoH = 9, b.headR = 6.2f, b.headOffset = {2.5f, -4};
  b.armLen = 7.5f, b.armW = 2.4f;
  b.skin = b.legs = b.arms = ramp::Red, b.torso = ramp::Steel, b.feet = Pal::Outline;
  b.body = [](Canvas& l, const BipedJoints& j) { rope(l, j, Pal::Gold); };
  b.face = [](Canvas& c, const BipedJoints& j) {
    goblinEars(c, j, ramp::Red);
    goblinFace(c, j, ramp::Red, Pal::Yellow);
    // A dark bandana with its knot tails streaming back.
    const Vec h = j.head;
    // Only the two outer corners of the tails move with the flap; the corners at the knot stay
    // put, so the tails never come off the head.
    const float flow = 1.5f * j.pose->flap;
    c.layer([&](Canvas& l) {
      l.arc(h.x, h.y + 2.5f, 0, 6.8f, 35, 165, Pal::GreyDark);
      l.polygon({{h.x - 5, h.y - 3},
                 {h.x - 11, h.y - 4 + flow},
                 {h.x - 10, h.y - 1 + flow},
                 {h.x - 5, h.y - 1}},
                Pal::GreyDark);
      l.shade(ramp::Steel);
    });
  };
  b.weapon = dagger;
  return Biped(b);
}

Motion goblinMotion() {
  Motion m;
  m.stand.frontArm = -60, m.stand.weapon = -35;
  // Two wind-up keys lean back and crouch, the third strikes with lean 3 and effect 1, and the
  // last two bring the arm back towards its standing -60.
  m.attack = {
      {120, 110, -1, 1}, {150, 140, -2, 2}, {20, -10, 3, 0, 1}, {-30, -40, 2, 0}, {-50, 40, 0, 0}};
  return m;
}

Motion redGoblinMotion() {
  Motion m;
  m.stand.frontArm = -30, m.stand.weapon = 10, m.stand.lean = 1;
  m.stride = 4, m.raise = 3, m.walkLean = 2;
  m.attack = {
      {100, 80, -1, 1}, {140, 120, -2, 2}, {5, 0, 4, 0, 1}, {-10, -5, 3, 0}, {-30, 10, 1, 0}};
  return m;
}

// --- orc -------------------------------------------------------------------------------

void hammer(Canvas& c, const BipedJoints& j) {
  const Vec h = j.frontHand;
  const float d = j.pose->weapon;
  c.layer([&](Canvas& l) {
    l.stroke(polar(h, 4, d + 180), polar(h, 15, d), 2.6f, Pal::Brown);
    l.shade(ramp::Brown);
  });
  // The head gets a layer of its own so that it lies over the shaft and is shaded with the stone
  // ramp instead of the brown one.
  c.layer([&](Canvas& l) {
    const Vec top = polar(h, 15, d);
    l.stroke(polar(top, 4.5f, d + 90), polar(top, 4.5f, d - 90), 7.5f, Pal::Grey);
    l.shade(ramp::Stone);
    l.stroke(polar(top, 3.5f, d + 90), polar(top, 3.5f, d - 90), 1, Pal::GreyDark);
  });
}

Biped orc() {
  BodyPlan b;
  b.width = 64, b.height = 56, b.centreX = 28;
  b.legLen = 10, b.legW = 5, b.torsoW = 19, b.torsoH = 15, b.headR = 6.5f, b.headOffset = {3, -6};
  b.armLen = 11, b.armW = 5;
  b.skin = b.arms = ramp::Orc, b.torso = ramp::Brown, b.legs = ramp::Steel, b.feet = Pal::Outline;
  b.shadeDepth = 2;
  b.body = [](Canvas& l, const BipedJoints& j) {
    rope(l, j, Pal::BrownDark);
    l.put(int(j.hip.x + 5), int(j.hip.y - 1), Pal::Gold);
    // A strap across the chest.
    for (int k = 0; k < 12; ++k) {
      // Steps one row down and 0.8 columns forward each time. With the neck at (30, 20) the strap
      // runs from (26, 21) to (34, 32); the filled test keeps it on the torso.
      const int x = int(j.neck.x - 4 + k * 0.8f), y = int(j.neck.y + 1 + k);
      if (l.filled(x, y)) l.put(x, y, Pal::BrownDark);
    }
  };
  b.face = [](Canvas& c, const BipedJoints& j) {
    const Vec h = j.head;
    const BipedPose& p = *j.pose;
    c.layer([&](Canvas& l) {  // heavy jaw
      l.ellipse(h.x + 2, h.y + 4, 5, 3, Pal::Orc);
      l.shade(ramp::Orc);
    });
    c.layer([&](Canvas& l) {  // topknot
      l.ellipse(h.x - 2, h.y - 6.5f, 3, 2, Pal::Deep);
      // Only the free end moves with the flap, so the tail swings from a fixed root.
      l.stroke({h.x - 3, h.y - 7}, {h.x - 7, h.y - 4 + p.flap}, 2, Pal::Deep);
    });
    c.rect(int(h.x), int(h.y - 2), 6, 1, Pal::OrcDark);
    Biped::eye(c, {h.x + 3, h.y}, p, Pal::Red);
    c.put(int(h.x + 5), int(h.y + 2), Pal::White);  // tusks
    c.put(int(h.x + 5), int(h.y + 1), Pal::White);
    c.put(int(h.x + 2), int(h.y + 2), Pal::White);
    c.line(int(h.x + 2), int(h.y + 3), int(h.x + 6), int(h.y + 3), Pal::OrcDark);
  };
  b.weapon = hammer;
  b.front = [](Canvas& c, const BipedJoints& j) {
    if (j.pose->effect == 1) {  // the slam raises dust at the hammer head
      // The 15 must match the head distance in hammer, or the dust will rise beside the blow.
      const Vec top = polar(j.frontHand, 15, j.pose->weapon);
      c.layer(
          [&](Canvas& l) {
            // Only the column follows the hammer. The row is fixed: 53 plus the radius 2 reaches
            // 55, the bottom row of the 56 pixel canvas.
            l.ellipse(top.x - 4, 53, 3, 2, Pal::GreyLight);
            l.ellipse(top.x + 5, 53, 3, 2, Pal::GreyLight);
          },
          Pal::None);
    }
  };
  return Biped(b);
}

Motion orcMotion() {
  Motion m;
  m.stand.frontArm = -55, m.stand.weapon = 60, m.stand.backArm = -105;
  m.stride = 4, m.raise = 2, m.armSwing = 10;
  // Effect 1 sits on the fourth key, where crouch and lean peak, so the dust shows for that frame
  // only.
  m.attack = {
      {110, 100, -2, 1}, {150, 120, -3, 2}, {40, 10, 2, 2}, {-35, -60, 4, 3, 1}, {-45, -50, 3, 2}};
  return m;
}

// --- imps ------------------------------------------------------------------------------

void batWings(Canvas& c, const BipedJoints& j, Ramp r) {
  const Vec s = j.backShoulder + Vec{-1, 0};
  // The flap moves the tips fully, the trailing edge by a half or a fifth, and the points near the
  // shoulder not at all. With flap 1 the tips rise 4 pixels and the trailing points 2 and 0.8.
  const float up = 4 * j.pose->flap;
  c.layer([&](Canvas& l) {
    l.polygon({s,
               {s.x - 5, s.y - 8 - up},
               {s.x - 11, s.y - 9 - up},
               {s.x - 9, s.y - 4 - up * 0.5f},
               {s.x - 10, s.y + 1 - up * 0.2f},
               {s.x - 6, s.y - 1},
               {s.x - 4, s.y + 3}},
              r.dark);
    l.line(int(s.x), int(s.y), int(s.x - 10), int(s.y - 8 - up), r.mid);
  });
}

void impTail(Canvas& c, const BipedJoints& j, Ramp r) {
  const Vec h = j.hip + Vec{-3, 0};
  const float sway = j.pose->flap;
  c.layer([&](Canvas& l) {
    // The bend stays fixed and only the tip sways. A positive flap lowers it while the same value
    // raises the wings, so the two move against each other.
    const Vec a = {h.x - 4, h.y + 1}, b = {h.x - 8, h.y - 3 + sway};
    l.stroke(h, a, 1.6f, r.mid);
    l.stroke(a, b, 1.4f, r.mid);
    l.polygon({{b.x - 1, b.y + 1.5f}, {b.x - 3, b.y - 3}, {b.x + 2, b.y - 1.5f}}, r.dark);
  });
}

void impFace(Canvas& c, const BipedJoints& j, Ramp r, Pal iris) {
  const Vec h = j.head;
  const BipedPose& p = *j.pose;
  c.layer([&](Canvas& l) {  // horns
    l.taper({h.x - 2, h.y - 4}, {h.x - 4, h.y - 9}, 2.2f, 0.8f, Pal::GreyLight);
    l.taper({h.x + 2, h.y - 4.5f}, {h.x + 3, h.y - 9.5f}, 2.2f, 0.8f, Pal::GreyLight);
  });
  c.layer([&](Canvas& l) {  // pointed ear
    l.polygon({{h.x - 3, h.y - 1}, {h.x - 8, h.y - 3}, {h.x - 3, h.y + 2}}, r.mid);
    l.shade(r);
  });
  Biped::eye(c, {h.x + 1.5f, h.y - 1}, p, iris, 3);
  c.line(int(h.x + 1), int(h.y + 3), int(h.x + 4), int(h.y + 2), Pal::Outline);
  c.put(int(h.x + 2), int(h.y + 2), Pal::White);
}

// Three thin arcs around the front hand, 2 pixels apart: the inner radii are 6.5, 8.5 and 10.5,
// each arc 0.7 thick.
void clawSwipe(Canvas& c, const BipedJoints& j) {
  if (j.pose->effect != 1) return;
  const Vec h = j.frontHand;
  c.layer(
      [&](Canvas& l) {
        for (int k = 0; k < 3; ++k)
          l.arc(h.x - 2, h.y + 1, 6.5f + k * 2, 7.2f + k * 2, -50, 40, Pal::White);
      },
      Pal::None);
}

// The flame tip is a pixel higher on odd ticks: with r 3.5 it stands 5.5 above the centre on even
// frames and 6.5 on odd ones, which gives the flicker.
void heldFireball(Canvas& c, Vec at, int tick, float r) {
  c.layer(
      [&](Canvas& l) {
        l.disc(at.x, at.y, r, Pal::Orange);
        l.polygon({{at.x - r, at.y},
                   {at.x - r * 0.2f, at.y - r - 2.0f - float(tick % 2)},
                   {at.x + r, at.y}},
                  Pal::Orange);
        l.shade(ramp::Fire);
        l.disc(at.x + 0.5f, at.y + 0.5f, r * 0.5f, Pal::Yellow);
        l.put(int(at.x), int(at.y), Pal::White);
      },
      Pal::RedDark);
}

// Both imps share one body plan; fire picks colours, crest and hand effects. The callbacks capture
// r, wing and fire by value because they are called after this function has returned.
Biped imp(bool fire) {
  const Ramp r = fire ? ramp::Fire : ramp::Purple;
  BodyPlan b;
  b.width = 40, b.height = 32, b.centreX = 21;
  b.legLen = 5, b.legW = 2.4f, b.torsoW = 9, b.torsoH = 7, b.headR = 5.5f,
  b.headOffset = {1.5f, -4};
  b.armLen = 5.5f, b.armW = 2;
  b.skin = b.legs = b.arms = b.torso = r;
  b.feet = r.dark;
  const Ramp wing = fire ? Ramp{Pal::RedDark, Pal::Red, Pal::RedLight} : ramp::Purple;
  b.behind = [=](Canvas& c, const BipedJoints& j) {
    batWings(c, j, wing);
    impTail(c, j, fire ? Ramp{Pal::RedDark, Pal::Red, Pal::RedLight} : r);
  };
  b.body = [=](Canvas& l, const BipedJoints& j) {  // lighter belly
    l.ellipse(j.hip.x + 2, j.hip.y - 3.5f, 2, 2.5f, r.light);
  };
  b.face = [=](Canvas& c, const BipedJoints& j) {
    impFace(c, j, r, fire ? Pal::White : Pal::Yellow);
    if (!fire) return;
    const Vec h = j.head;  // flickering flame crest
    // Crest points move a pixel by frame parity, some sideways and some up or down, so the flame
    // changes shape instead of shifting as a block.
    const float f = float(j.pose->tick % 2);
    c.layer(
        [&](Canvas& l) {
          l.polygon({{h.x - 5, h.y - 3},
                     {h.x - 7 - f, h.y - 9},
                     {h.x - 3, h.y - 7},
                     {h.x - 3 + f, h.y - 13},
                     {h.x, h.y - 8},
                     {h.x + 2, h.y - 11 - f},
                     {h.x + 4, h.y - 4}},
                    Pal::Orange);
          l.polygon({{h.x - 3, h.y - 4},
                     {h.x - 2 + f, h.y - 9},
                     {h.x, h.y - 6},
                     {h.x + 1, h.y - 8 + f},
                     {h.x + 2.5f, h.y - 4}},
                    Pal::Yellow);
          l.put(int(h.x - 1), int(h.y - 5), Pal::White);
        },
        Pal::RedDark);
  };
  b.front = [=](Canvas& c, const BipedJoints& j) {
    if (!fire) {
      clawSwipe(c, j);
      // Claws on the front hand.
      c.put(int(j.frontHand.x + 2), int(j.frontHand.y), Pal::White);
      c.put(int(j.frontHand.x + 2), int(j.frontHand.y + 1), Pal::White);
      return;
    }
    // The centre lies 3.5 pixels beyond the hand along the arm, equal to the radius, so the ball
    // just touches the hand.
    if (j.pose->effect == 2)
      heldFireball(c, polar(j.frontHand, 3.5f, j.pose->frontArm), j.pose->tick, 3.5f);
  };
  return Biped(b);
}

// Must get the same flag as imp. The fire keys hold the ball through effect 2 on the first two
// frames and drop it on the third, where the arm comes forward and the hand is empty. The weapon
// angles are 0 since the imp's plan sets no weapon callback.
Motion impMotion(bool fire) {
  Motion m;
  m.stand.frontArm = -40, m.stand.backArm = -120;
  m.walkFrames = 4, m.hop = true;
  if (fire)
    m.attack = {{60, 0, -1, 1, 2}, {125, 0, -2, 1, 2}, {10, 0, 3, 0, 0}, {-20, 0, 1, 0, 0}};
  else
    m.attack = {{120, 0, -1, 1}, {60, 0, 2, 0, 1}, {-20, 0, 3, 0, 1}, {-40, 0, 1, 0}};
  return m;
}

// --- the Ent ---------------------------------------------------------------------------

constexpr int kEnt = 64, kEntGround = 63;

// The Ent has its own pose type and drawing functions instead of using Biped. The defaults are the
// resting stance, so the frame functions set only what differs.
struct EntPose {
  float sway = 0;  // trunk top moved forward (px)
  float bob = 0;
  float frontRoot = 3, backRoot = -4, frontLift = 0, backLift = 0;
  float frontArm = -40, backArm = -130;  // branch directions
  // Each step removes two clumps in crown, so 3 still leaves the first two.
  int leavesLost = 0;                    // 0 full crown .. 3 bare
  bool dead = false;
  int tick = 0;
};

// Two segments: the first covers 0.6 of len, the second 0.5 of it, turned by -25 degrees. For len
// 16 that is 9.6 and 8 pixels.
void branch(Canvas& c, Vec from, float deg, float len, bool back) {
  c.layer([&](Canvas& l) {
    const Vec elbow = polar(from, len * 0.6f, deg);
    const Vec end = polar(elbow, len * 0.5f, deg - 25);
    l.taper(from, elbow, 5.5f, 4, Pal::Brown);
    l.taper(elbow, end, 4, 2, Pal::Brown);
    l.stroke(elbow, polar(elbow, 5, deg + 35), 1.6f, Pal::Brown);  // twig fingers
    l.stroke(end, polar(end, 3.5f, deg - 60), 1.4f, Pal::Brown);
    l.stroke(end, polar(end, 3.5f, deg + 10), 1.4f, Pal::Brown);
    l.shade(ramp::Brown);
    // Runs after the shading so that the whole limb, shaded tones included, drops behind the
    // trunk.
    if (back) l.map(darker);
  });
}

void root(Canvas& c, float x, float liftPx, bool back) {
  c.layer([&](Canvas& l) {
    // The lift raises the whole root, toes included, from the ground row.
    const float y = kEntGround - liftPx;
    l.taper({x, y - 9}, {x + 1, y - 1}, 6, 4.5f, Pal::BrownDark);
    l.taper({x, y - 1}, {x + 5, y}, 2.5f, 1.5f, Pal::BrownDark);
    l.taper({x, y - 1}, {x - 4, y}, 2.5f, 1.5f, Pal::BrownDark);
    if (back) l.map(darker);
  });
}

void trunk(Canvas& c, const EntPose& p) {
  // Sway moves the top fully, the waist by half and the base not at all, so the trunk bends from
  // its roots. With sway 4 the top corners go to 25 and 43 while the base stays at 19 and 43.
  const float top = 24 + p.bob, base = 56 + p.bob * 0.5f, s = p.sway;
  c.layer([&](Canvas& l) {
    l.polygon({{21 + s, top},
               {39 + s, top},
               {41 + s * 0.5f, base - 8},
               {43, base},
               {19, base},
               {20 + s * 0.5f, base - 8}},
              Pal::Brown);
    l.shade(ramp::Brown, 2);
    // Bark grooves.
    for (int k = 0; k < 5; ++k) {
      const int x = 23 + k * 4;
      // Odd grooves start 3 rows lower, and y / 3 gives three rows the same noise value, so the
      // bark breaks into short dashes. The shift runs from full sway at the top to none at the
      // base, following the bend. Only pixels still plain brown after shading are changed, which
      // spares highlights, shadows and the background.
      for (int y = int(top) + 2 + (k % 2) * 3; y < int(base) - 1; ++y)
        if (noise01(x, y / 3, 7) > 0.35f &&
            l.at(x + int(s * (base - y) / (base - top)), y).c == Pal::Brown)
          l.put(x + int(s * (base - y) / (base - top)), y, Pal::BrownDark);
    }
    // A carved face with glowing eyes.
    const float fx = 33 + s * 0.7f, fy = top + 13;
    l.ellipse(fx - 3, fy, 2.2f, 1.6f, Pal::Outline);
    l.ellipse(fx + 3, fy, 2.2f, 1.6f, Pal::Outline);
    if (!p.dead) {
      l.put(int(fx - 2), int(fy), Pal::GreenLight);
      l.put(int(fx + 4), int(fy), Pal::GreenLight);
    }
    l.polygon({{fx - 3, fy + 5}, {fx + 4, fy + 4.5f}, {fx + 2, fy + 7}}, Pal::Outline);
  });
}

void crown(Canvas& c, const EntPose& p) {
  // The crown moves a little further than the trunk top, so it seems to swing after it.
  const float s = p.sway * 1.2f, y0 = p.bob;
  struct Clump {
    float x, y, r;
  };
  // Order matters: clumps are dropped from the end, so the two entries kept longest must be the
  // ones that cover the trunk top.
  static constexpr Clump clumps[] = {{30, 16, 11}, {19, 20, 8}, {42, 19, 8.5f}, {25, 9, 8},
                                     {37, 8, 8},   {31, 4, 6},  {14, 14, 5},    {47, 12, 5}};
  // Gives 8, 6, 4 and 2 clumps for leavesLost 0 to 3. A negative value would read past the table.
  const int keep = 8 - p.leavesLost * 2;
  c.layer([&](Canvas& l) {
    for (int k = 0; k < keep; ++k)
      l.disc(clumps[k].x + s, clumps[k].y + y0 + 4, clumps[k].r, Pal::Green);
    l.shade(ramp::Green, 2);
    for (int y = 0; y < l.height(); ++y)
      for (int x = 0; x < l.width(); ++x)
        if (l.at(x, y).c == Pal::Green && noise01(x, y, 3) > 0.86f) l.put(x, y, Pal::GreenDark);
  });
}

void fallingLeaves(Canvas& c, const EntPose& p) {
  if (p.leavesLost == 0) return;
  c.layer(
      [&](Canvas& l) {
        // 6, 12 or 18 leaves. The stage number goes into the noise, so every stage scatters them
        // anew, yet the same stage gives the same picture on each run.
        for (int k = 0; k < 6 * p.leavesLost; ++k) {
          const int x = 8 + int(noise(k, 1, p.leavesLost) % 48);
          const int y = 20 + int(noise(k, 2, p.leavesLost) % 40);
          l.put(x, y, k % 2 ? Pal::Green : Pal::GreenLight);
          l.put(x + 1, y, Pal::GreenDark);
        }
      },
      Pal::None);
}

// Paints from back to front: back limbs, trunk, front root, crown, front branch, leaves. The
// shoulders take the full sway and bob of the trunk top, while the roots hang on column 31, the
// middle of the trunk's base.
Canvas drawEnt(const EntPose& p) {
  Canvas c(kEnt, kEnt);
  const Vec backShoulder{22 + p.sway, 30 + p.bob}, frontShoulder{38 + p.sway, 30 + p.bob};
  branch(c, backShoulder, p.backArm, 16, true);
  root(c, 31 + p.backRoot, p.backLift, true);
  trunk(c, p);
  root(c, 31 + p.frontRoot, p.frontLift, false);
  crown(c, p);
  branch(c, frontShoulder, p.frontArm, 17, false);
  fallingLeaves(c, p);
  return c;
}

// The roots swing 4 pixels in opposite directions about their resting places 3 and -4, with lifts
// half a cycle apart as in walkPose.
EntPose entWalk(int i) {
  EntPose p;
  p.frontRoot = 3 + 4 * wave(i, 6), p.backRoot = -4 - 4 * wave(i, 6);
  p.frontLift = 3 * lift(i, 6, 0.25f), p.backLift = 3 * lift(i, 6, 0.75f);
  p.sway = 1.5f * wave(i, 6, 0.25f), p.bob = std::fabs(wave(i, 6, 0.25f)) < 0.5f ? 1 : 0;
  p.frontArm = -40 + 10 * wave(i, 6), p.backArm = -130 - 10 * wave(i, 6);
  return p;
}

// Both tables have one entry per frame of the attack animation. The arm rises to 100 as the trunk
// leans back, then comes down to -45 on frame 3, where sway 4 and bob 2 put the weight into the
// blow.
EntPose entAttack(int i) {
  static constexpr float arm[] = {60, 100, 20, -45, -30};
  static constexpr float sway[] = {-2, -3, 2, 4, 1};
  EntPose p;
  p.frontArm = arm[i % 5], p.sway = sway[i % 5], p.bob = i == 3 ? 2 : 0;
  return p;
}

// Leaves go first, then the tree: leavesLost runs 1, 2, 3, 3, and the eyes go out from frame 2.
// Frame 0 is a flash still upright; the tilt follows with 10, 45 and 90 degrees about the base of
// the trunk.
Canvas entDying(int i) {
  EntPose p;
  p.leavesLost = std::min(i + 1, 3);
  p.dead = i >= 2;
  p.frontArm = -80, p.backArm = -100;
  if (i == 0) return flashed(drawEnt(p));
  static constexpr float angle[] = {0, 10, 45, 90};
  return fallen(drawEnt(p), angle[i], 31, kEntGround);
}

// Unlike bipedSheet, this adds no hit animation, so whoever plays these sheets cannot count on one
// for the Ent.
Sheet entSheet() {
  const Pivot pivot = feetPivot(kEnt, kPivotAbove);
  Sheet s("ent");
  s.anim("idle", 4, kEnt, kEnt, pivot, [](int i) {
    EntPose p;
    p.sway = 0.8f * wave(i, 4), p.frontArm = -40 + 4 * wave(i, 4), p.tick = i;
    return drawEnt(p);
  });
  s.anim("walk", 6, kEnt, kEnt, pivot, [](int i) { return drawEnt(entWalk(i)); });
  s.anim("attack", 5, kEnt, kEnt, pivot, [](int i) { return drawEnt(entAttack(i)); });
  s.anim("dying", 4, kEnt, kEnt, pivot, entDying);
  s.anim("dead", 1, kEnt, kEnt, pivot, [](int) {
    EntPose p;
    // Must match the pose of the last entDying frame, or the tree will jump when it goes from
    // dying to dead.
    p.leavesLost = 3, p.dead = true, p.frontArm = -80, p.backArm = -100;
    return faded(fallen(drawEnt(p), 90, 31, kEntGround), 0.8f);
  });
  return s;
}

}  // namespace

// Each biped is paired with its own motion here, and nothing checks the pairing: imp(true) with
// impMotion(false) would build, but its fireball would never appear.
std::vector<Sheet> monsterSheets() {
  std::vector<Sheet> out;
  out.push_back(bipedSheet("goblin", goblin(), goblinMotion()));
  out.push_back(bipedSheet("goblin_red", redGoblin(), redGoblinMotion()));
  out.push_back(bipedSheet("orc", orc(), orcMotion()));
  out.push_back(entSheet());
  out.push_back(bipedSheet("imp", imp(false), impMotion(false)));
  out.push_back(bipedSheet("imp_fire", imp(true), impMotion(true)));
  return out;
}

}  // namespace art
