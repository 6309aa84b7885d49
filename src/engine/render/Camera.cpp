/*
 * Maps points by their offset from the object's position, one scale for both axes, and half the
 * screen added as the centre. Nothing is cached: each call reads the position and screen size
 * afresh, so a move or resize shows at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace eng {

ENG_REGISTER(Camera);

namespace {
// The headless screen, for a camera that is not in a scene (a template's).
constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
}  // namespace

int Camera::pixelWidth() const {
  Scene* s = object().scene();
  return s ? s->services().screenWidth : kDefaultWidth;
}

int Camera::pixelHeight() const {
  Scene* s = object().scene();
  return s ? s->services().screenHeight : kDefaultHeight;
}

// Height alone sets the scale: 720 pixels at size 5 give 72 a unit, so world (1, 2) seen from (0,
// 0) at 1280×720 lands on (712, 504).
float Camera::pixelsPerUnit() const {
  return orthographicSize > 0 ? static_cast<float>(pixelHeight()) / (2 * orthographicSize) : 0;
}

Vec3 Camera::worldToScreen(Vec3 world) const {
  const Vec3 eye = object().position();
  const float ppu = pixelsPerUnit();
  return {(world.x - eye.x) * ppu + pixelWidth() * 0.5f,
          (world.y - eye.y) * ppu + pixelHeight() * 0.5f, world.z - eye.z};
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
  const Vec3 eye = object().position();
  const float ppu = pixelsPerUnit();
  // Without a scale the division below is impossible, so every pixel maps to the camera's own x
  // and y.
  if (ppu == 0) return {eye.x, eye.y, eye.z + screen.z};
  return {(screen.x - pixelWidth() * 0.5f) / ppu + eye.x,
          (screen.y - pixelHeight() * 0.5f) / ppu + eye.y, screen.z + eye.z};
}

double Camera::pixelsPerUnitPrecise() const {
  return orthographicSize > 0 ? pixelHeight() / (2.0 * orthographicSize) : 0;
}

Camera::ScreenPoint Camera::worldToScreenPrecise(double x, double y) const {
  const Vec3 eye = object().position();
  const double ppu = pixelsPerUnitPrecise();
  return {(x - eye.x) * ppu + pixelWidth() * 0.5, (y - eye.y) * ppu + pixelHeight() * 0.5};
}

}  // namespace eng
