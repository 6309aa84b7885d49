// Nothing the player defends or fights hides behind the on-screen controls: the built-in
// player plays levels 1, 5, 9 and 10 at four screen shapes, and on a sample of frames no
// control drawn at more than half strength covers more than a tenth of the Core's or any
// monster's box; while the boss runs an attack (winds up, charges, swings, casts) it stays
// whole on the screen. The worst case of each
// shape is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/autoplay/Autoplayer.h"
#include "game/boss/Monster_Boss1.h"
#include "game/state/GameState.h"
#include "game/ui/FieldFigures.h"
#include "support/GameSandbox.h"

namespace {

struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {
    {"16:9", 1280, 720}, {"4:3", 1024, 768}, {"20:9", 1600, 720}, {"21:9", 1680, 720}};
constexpr int kLevels[] = {1, 5, 9, 10};
constexpr int kFramesPerLevel = 60 * 90, kEvery = 4;
// How far the boss's blade and arms reach out of its body's box as it winds up, in units.
constexpr float kBossReach = 2;
// A control drawn below this strength lets what is behind it show.
constexpr float kOpaque = 0.5f;

// The strength `o` is drawn at: its picture's alpha and the opacity of it and its parents.
float Strength(const eng::Object& o) {
  const auto* image = o.get<eng::UiImage>();
  if (!image || !image->enabled) return 0;
  float a = image->color.a;
  for (const eng::Object* p = &o; p; p = p->parent())
    if (const auto* r = p->get<eng::UiRect>()) a *= r->opacity;
  return a;
}

struct Worst {
  float share = 0;
  std::string what;
  /// Frames looked at.
  int seen = 0;
};

// The share of `box` that opaque controls of the canvas `controls` cover, and which.
float CoveredShare(const eng::Object& controls, const eng::UiBox& box, std::string& by) {
  float covered = 0;
  for (const eng::Object* c : controls.children()) {
    const auto* button = c->get<eng::UiButton>();
    if (!c->active() || !button || !button->enabled || Strength(*c) < kOpaque) continue;
    const float a = game::OverlapArea(box, c->get<eng::UiRect>()->screenRect());
    if (a > 0) by += by.empty() ? c->name() : "+" + c->name();
    covered += a;
  }
  return box.w * box.h > 0 ? covered / (box.w * box.h) : 0;
}

// The share of a box that lies off the screen.
float OffScreen(const eng::UiBox& box, const eng::Camera& camera) {
  const eng::UiBox screen{0, 0, static_cast<float>(camera.pixelWidth()),
                          static_cast<float>(camera.pixelHeight())};
  return box.w * box.h > 0 ? 1 - game::OverlapArea(box, screen) / (box.w * box.h) : 0;
}

void PlayLevel(const Shape& shape, int level, Worst& covered, Worst& bossOut) {
  eng::LogCapture log;
  test::GameSandbox g;
  g.engine.services().screenWidth = shape.width;
  g.engine.services().screenHeight = shape.height;
  g.state().gameLevel = level;
  g.load("PlayScene");
  game::AutoplaySettings settings;
  settings.seed = 3;
  settings.lastLevel = level;
  game::Autoplayer player(settings);
  g.input.setBackend(&player);
  std::vector<game::FieldFigure> figures;
  for (int frame = 1; frame <= kFramesPerLevel && !player.done(); ++frame) {
    g.frames(1);
    player.look(g.scene());
    if (frame % kEvery != 0) continue;
    const auto* camera = g.scene().findComponent<eng::Camera>();
    const eng::Object* controls = g.scene().find("Controls");
    ASSERT_TRUE(camera && controls);
    game::FiguresOnScreen(g.scene(), *camera, figures);
    for (const game::FieldFigure& f : figures) {
      if (f.kind != game::FieldFigure::kCore && f.kind != game::FieldFigure::kMonster) continue;
      ++covered.seen;
      std::string by;
      const float share = CoveredShare(*controls, f.box, by);
      if (share > covered.share)
        covered.share = share, covered.what = "level " + std::to_string(level) + " frame " +
                                              std::to_string(frame) + ": " + f.object->name() +
                                              " under " + by;
    }
    for (const eng::Object* o : g.scene().everyWithTag("Monster")) {
      const auto* boss = o->get<game::Monster_Boss1>();
      if (!o->active() || !boss || !boss->flag_attack) continue;
      ++bossOut.seen;
      eng::UiBox box = *game::ScreenBoxOf(*o, *camera);
      const float reach = kBossReach * camera->pixelsPerUnit();
      box = {box.x - reach, box.y, box.w + 2 * reach, box.h};
      const float out = OffScreen(box, *camera);
      if (out > bossOut.share)
        bossOut.share = out,
        bossOut.what = "level " + std::to_string(level) + " frame " + std::to_string(frame);
    }
  }
}

TEST(Framing, NoControlHidesTheCoreOrAMonsterAndTheBossStaysInSightAtEveryScreenShape) {
  for (const Shape& shape : kShapes) {
    Worst covered, bossOut;
    for (int level : kLevels) PlayLevel(shape, level, covered, bossOut);
    std::printf(
        "framing %-5s %dx%d: worst cover %4.1f%% of %d boxes (%s); boss off screen %5.2f%% "
        "of %d frames (%s)\n",
        shape.name, shape.width, shape.height, 100 * covered.share, covered.seen,
        covered.what.c_str(), 100 * bossOut.share, bossOut.seen, bossOut.what.c_str());
    // The player met the Core, monsters and the boss's attacks, or nothing was checked.
    EXPECT_GT(covered.seen, 1000) << shape.name;
    EXPECT_GT(bossOut.seen, 100) << shape.name;
    EXPECT_LE(covered.share, 0.10f) << shape.name << ": " << covered.what;
    // Whole on the screen, but for rounding.
    EXPECT_LE(bossOut.share, 0.005f) << shape.name << ": " << bossOut.what;
  }
}

}  // namespace
