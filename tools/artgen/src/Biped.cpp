/*
 * Draws a two-legged figure from a body plan and a pose. joints() first turns the pose into
 * points, then draw() paints the parts from back to front, handing the same points to the plan's
 * hooks. Limbs, torso and head are each built on a layer of their own, so shading one cannot touch
 * another.
 */
#include "Biped.h"

namespace art {

// The feet hang from the ground line and not from the hip, so bob and crouch bend the figure down
// over planted soles. With the default plan and pose the ground is row 39, the hip 33 and the neck
// 22.
BipedJoints Biped::joints(const BipedPose& p) const {
  const BodyPlan& b = plan_;
  const float g = float(ground());
  BipedJoints j;
  j.biped = this;
  j.pose = &p;
  j.hip = {b.centreX + p.lean * 0.2f, g - b.legLen + p.crouch + p.bob};
  j.neck = {b.centreX + p.lean, j.hip.y - b.torsoH};
  j.head = j.neck + b.headOffset + Vec{p.lean * 0.3f, 0};
  // A wedge torso carries its arms at its broad top corners.
  const float span = b.shoulderW > 0 ? b.shoulderW * 0.3f : b.torsoW * 0.15f;
  j.frontShoulder = {j.neck.x + span, j.neck.y + 2};
  j.backShoulder = {j.neck.x - span * 1.3f, j.neck.y + 2};
  j.frontHand = polar(j.frontShoulder, b.armLen, p.frontArm);
  j.backHand = polar(j.backShoulder, b.armLen, p.backArm);
  j.frontFoot = {b.centreX + p.frontFoot, g - p.frontLift};
  j.backFoot = {b.centreX + p.backFoot, g - p.backLift};
  return j;
}

void Biped::leg(Canvas& c, const BipedJoints& j, bool front) const {
  const BodyPlan& b = plan_;
  const Vec foot = front ? j.frontFoot : j.backFoot;
  const Vec hip = j.hip + Vec{front ? 1.5f : -1.5f, 0};
  c.layer([&](Canvas& l) {
    l.stroke(hip, foot + Vec{0, -1.5f}, b.legW, b.legs.mid);
    l.shade(b.legs);
    // Painted after the shading, so the shoe stays one flat colour.
    l.ellipse(foot.x + 1.2f, foot.y - 1.0f, b.legW * 0.55f + 1.3f, 1.6f, b.feet);
    // The far limb is darkened to set it behind the near one.
    if (!front) l.map(darker);
  });
}

void Biped::arm(Canvas& c, const BipedJoints& j, bool front) const {
  const BodyPlan& b = plan_;
  const Vec s = front ? j.frontShoulder : j.backShoulder;
  const Vec h = front ? j.frontHand : j.backHand;
  c.layer([&](Canvas& l) {
    l.taper(s, h, b.armW + 0.5f, b.armW, b.arms.mid);
    l.disc(h.x, h.y, b.armW * 0.55f + 0.4f, b.skin.mid);
    l.shade(b.arms);
    // Bare arms share the skin's middle tone, so the first pass has already shaded the hand.
    if (b.arms.mid != b.skin.mid) l.shade(b.skin);
    if (!front) l.map(darker);
  });
}

void Biped::torso(Canvas& c, const BipedJoints& j) const {
  const BodyPlan& b = plan_;
  c.layer([&](Canvas& l) {
    const Vec mid = (j.hip + j.neck) * 0.5f;
    if (b.shoulderW > 0) {
      const float top = j.neck.y - 1, bottom = j.hip.y + 2, sw = b.shoulderW / 2, hw = b.torsoW / 2;
      // Size of the cut corners: a torso 11 high gives about 2 px.
      const float r = b.torsoH * 0.18f;
      l.polygon({{j.neck.x - sw, top + r},
                 {j.neck.x - sw + r, top},
                 {j.neck.x + sw - r, top},
                 {j.neck.x + sw, top + r},
                 {j.hip.x + hw, bottom - r},
                 {j.hip.x + hw - r, bottom},
                 {j.hip.x - hw + r, bottom},
                 {j.hip.x - hw, bottom - r}},
                b.torso.mid);
    } else {
      l.ellipse(mid.x, mid.y + 0.5f, b.torsoW / 2, b.torsoH / 2 + 1.5f, b.torso.mid);
    }
    l.shade(b.torso, b.shadeDepth);
    if (b.body) b.body(l, j);
  });
}

void Biped::head(Canvas& c, const BipedJoints& j) const {
  const BodyPlan& b = plan_;
  c.layer([&](Canvas& l) {
    l.ellipse(j.head.x, j.head.y, b.headR, b.headR * 0.92f, b.skin.mid);
    l.shade(b.skin, b.shadeDepth);
  });
  if (b.face) b.face(c, j);
}

// The order is the depth: the front arm comes after the weapon so that the hand closes over the
// grip.
Canvas Biped::draw(const BipedPose& p) const {
  const BodyPlan& b = plan_;
  Canvas c(b.width, b.height);
  const BipedJoints j = joints(p);
  if (b.behind) b.behind(c, j);
  arm(c, j, false);
  leg(c, j, false);
  torso(c, j);
  leg(c, j, true);
  head(c, j);
  if (b.weapon) b.weapon(c, j);
  arm(c, j, true);
  if (b.front) b.front(c, j);
  return c;
}

void Biped::eye(Canvas& c, Vec at, const BipedPose& p, Pal iris, int size) {
  const int x = int(at.x), y = int(at.y);
  if (p.dead) {
    c.line(x - 1, y - 1, x + 1, y + 1, Pal::Outline);
    c.line(x - 1, y + 1, x + 1, y - 1, Pal::Outline);
  } else if (p.wince) {
    c.rect(x - 1, y, size + 1, 1, Pal::Outline);
  } else {
    c.rect(x, y - size / 2, size, size, iris);
    // The pupil fills the right-hand column. At size 2 it is the top pixel alone; at size 3 it is
    // the lower two of three.
    c.rect(x + size - 1, y - size / 2 + (size > 2 ? 1 : 0), 1, size > 2 ? size - 1 : 1,
           Pal::Outline);
  }
}

}  // namespace art
