// The orthographic camera: world points to screen pixels from the lower-left corner and back.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "support/TestSupport.h"

namespace {

// Puts a camera at (3, 2, -10) and checks how world points become screen pixels and how pixels
// lead back to the world. orthographicSize is half the height of the view, the width follows from
// the shape of the screen, and the z of a screen point is its distance in front of the camera.
// Results are compared to within 0.001 on each axis, since they are computed in floats.
void expectNear(eng::Vec3 got, eng::Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    auto& o = box.scene().create("Main Camera");
    o.setPosition({3, 2, -10});
    cam = &o.add<eng::Camera>();
  }
  test::Sandbox box;
  eng::Camera* cam;
};

TEST_F(CameraTest, ViewCornersLandOnScreenCorners) {
  // Size 5 on 1280×720: 10 units high, 72 pixels a unit, 17.78 units wide.
  const float halfW = 5.0f * 1280 / 720;
  EXPECT_EQ(cam->pixelWidth(), 1280);
  EXPECT_EQ(cam->pixelHeight(), 720);
  expectNear(cam->worldToScreen({3 - halfW, 2 - 5, 0}), {0, 0, 10});
  expectNear(cam->worldToScreen({3 + halfW, 2 + 5, 0}), {1280, 720, 10});
  expectNear(cam->worldToScreen({3, 2, 4}), {640, 360, 14});
  // One unit right of the camera and one below: 640 + 72 = 712 and 360 - 72 = 288.
  expectNear(cam->worldToScreen({4, 1}), {712, 288, 10});
}

TEST_F(CameraTest, FollowsTheScreenSizeAndItsObject) {
  box.engine.services().screenWidth = 800;
  box.engine.services().screenHeight = 600;
  cam->orthographicSize = 3;
  cam->object().setPosition({-1, 0, -10});
  EXPECT_EQ(cam->pixelWidth(), 800);
  EXPECT_EQ(cam->pixelHeight(), 600);
  expectNear(cam->worldToScreen({-1, 3}), {400, 600, 10});  // 100 pixels a unit
  expectNear(cam->worldToScreen({-5, -3}), {0, 0, 10});
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
  // Includes the camera's own position, at depth 0, and points far outside the view, because
  // nothing may be clamped to the screen.
  const eng::Vec3 points[] = {{0, 0, 0}, {-20, 7.5f, 1}, {3, 2, -10}, {100, -40, 0}};
  for (eng::Vec3 p : points) {
    expectNear(cam->screenToWorld(cam->worldToScreen(p)), p);
    const eng::Vec3 s{p.x * 10, p.y * 10, 5};
    expectNear(cam->worldToScreen(cam->screenToWorld(s)), s);
  }
}

}  // namespace
