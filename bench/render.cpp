// What drawing a play-scene frame costs: into the off-screen surface at 1280×720, a
// three-layer background, ground tiles, walking monsters with animators, bolts and effects,
// damage numbers, two HUD canvases with images, texts and bars that follow the monsters.
// Uses the build's generated sheets where they exist, synthetic ones of the same names where
// not. Reports the median frame, the draws per frame and the texts rendered per frame once
// the screen is steady (it should be none). SPELLWARD_BENCH_SHOT=<file.png> saves the last
// frame drawn, to see what was measured.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace {

namespace fs = std::filesystem;
using eng::Color;
using eng::Object;
using eng::Vec2;
using eng::Vec3;

/// A sheet the frame uses, with the frames it needs and their size for a synthetic stand-in.
struct SheetNeed {
  // Names the files sprites/<name>.json and .png, and is also the part before the slash in image
  // references such as "goblin/walk_0".
  const char* name;
  // Order matters for a synthetic sheet: frame i occupies the columns from i * w. PlayFrame refers
  // to these frames by name, so a frame it newly draws has to be listed here too.
  std::vector<std::string> frames;
  // Size of one frame in pixels, read only when a synthetic sheet is written; a generated sheet
  // keeps its own sizes.
  int w, h;
  bool opaque;
};

// Counts from zero: numbered("walk_", 4) gives walk_0 to walk_3. Both the sheet list and loopGraph
// build their names here, which keeps the two in step.
std::vector<std::string> numbered(const std::string& stem, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

// Built on the first call and kept until the program ends, so the reference stays valid for
// callers.
const std::vector<SheetNeed>& needs() {
  static const std::vector<SheetNeed> all = {
      {"bg_sky", {"layer_0"}, 512, 256, true},
      {"bg_mountains", {"layer_0"}, 512, 256, false},
      {"bg_hills", {"layer_0"}, 512, 256, false},
      {"tiles", {"ground_top_0", "ground_fill_0"}, 32, 32, true},
      {"goblin", numbered("walk_", 4), 48, 40, false},
      {"orc", numbered("walk_", 4), 64, 56, false},
      {"imp", numbered("walk_", 4), 32, 32, false},
      {"ent", numbered("walk_", 4), 64, 64, false},
      {"mage", numbered("idle_", 4), 48, 48, false},
      {"core", numbered("idle_", 4), 64, 80, false},
      {"fire1", numbered("fly_", 4), 24, 16, false},
      {"ice1", numbered("fly_", 4), 24, 12, false},
      {"dust", numbered("puff_", 4), 16, 16, false},
      {"firewall", numbered("burn_", 4), 40, 64, false},
      {"hud",
       {"fire1_0", "ice1_0", "wind1_0", "coin_0", "health_0", "mana_0", "charge_pip_0"},
       24,
       24,
       false},
      {"buttons",
       {"left_normal_0", "right_normal_0", "jump_normal_0", "attack_normal_0", "area_fire_normal_0",
        "area_ice_normal_0", "area_wind_normal_0", "final_normal_0", "pause_normal_0"},
       96,
       96,
       false},
      {"ui", {"bar_frame_0", "bar_fill_health_0", "panel_dark_0"}, 64, 16, false},
  };
  return all;
}

/// A picture of `n` frames side by side: a solid block, or a blob with clear corners.
void writeSyntheticSheet(const fs::path& folder, const SheetNeed& s) {
  // The sheet is one row of n frames; the goblin's four frames of 48×40 make a picture of 192×40.
  const int n = static_cast<int>(s.frames.size());
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, s.w * n, s.h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w * n; ++x) {
      // Coordinates within the frame, from -0.5 to just under 0.5. The remainder restarts them at
      // each frame, so every frame gets its own blob instead of one stretched across the sheet.
      const float u = static_cast<float>(x % s.w) / s.w - 0.5f,
                  v = static_cast<float>(y) / s.h - 0.5f;
      // An ellipse that touches the frame's edges: the corner (-0.5, -0.5) gives 0.5, above 0.25,
      // and turns transparent, while the centre gives 0.
      const bool inside = s.opaque || u * u + v * v < 0.25f;
      // The mask wraps the value into a byte, giving a repeating pattern: x = 40, y = 0 makes 280,
      // which becomes 24.
      const auto c = static_cast<Uint8>((x * 7 + y * 13) & 0xff);
      // Rows are stepped by pitch, in bytes, since a surface's row may be longer than its pixels;
      // the 4 is the bytes of one RGBA32 pixel.
      auto* px = static_cast<Uint8*>(pic->pixels) + y * pic->pitch + x * 4;
      *reinterpret_cast<Uint32*>(px) = SDL_MapRGBA(pic->format, c, 255 - c, 128, inside ? 255 : 0);
    }
  // Neither the PNG writer nor the stream creates folders, so this comes first. A folder left by
  // an earlier sheet is no error.
  fs::create_directories(folder / "sprites");
  IMG_SavePNG(pic, (folder / "sprites" / (std::string(s.name) + ".png")).string().c_str());
  SDL_FreeSurface(pic);
  std::ofstream json(folder / "sprites" / (std::string(s.name) + ".json"));
  // The image path is relative to the asset folder, not to the JSON. Goblin frame 2 gets the rect
  // [96, 0, 48, 40]; at 32 pixels per unit it is 1.5 units wide.
  json << R"({"name": ")" << s.name << R"(", "image": "sprites/)" << s.name
       << R"(.png", "pixelsPerUnit": 32, "frames": [)";
  for (int i = 0; i < n; ++i)
    json << (i ? ", " : "") << R"({"name": ")" << s.frames[i] << R"(", "rect": [)" << i * s.w
         << ", 0, " << s.w << ", " << s.h << R"(], "pivot": [0.5, 0]})";
  json << "]}";
}

/// The assets the frame draws from: generated sheets, and synthetic ones for those missing.
class BenchArt {
 public:
  // The order counts: the temporary folder first, then the missing sheets written into it, and
  // Assets last, once both folders are filled.
  BenchArt() {
    // mkdtemp replaces the six X's in place, so it needs a writable string, and t holds the real
    // path afterwards.
    std::string t = (fs::temp_directory_path() / "spellward-bench-render-XXXXXX").string();
    if (!mkdtemp(t.data())) throw std::runtime_error("no temporary folder");
    folder_ = t;
    const fs::path generated = SPELLWARD_GENERATED_ASSETS;
    for (const SheetNeed& s : needs()) {
      // Decided sheet by sheet on the JSON alone. A synthetic sheet is written only where the
      // generated one is missing, so the two folders never offer competing versions of a sheet.
      if (fs::exists(generated / "sprites" / (std::string(s.name) + ".json")))
        ++fromGenerated_;
      else
        writeSyntheticSheet(folder_, s);
    }
    assets_ = std::make_unique<eng::Assets>(folder_, std::vector<fs::path>{generated});
  }
  ~BenchArt() {
    // Assets goes before the folder it was given. The error code overload below keeps a failed
    // removal from throwing out of the destructor.
    assets_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // The destructor deletes the folder, so exactly one object may own it.
  BenchArt(const BenchArt&) = delete;
  BenchArt& operator=(const BenchArt&) = delete;

  eng::Assets& assets() { return *assets_; }
  // Reads "0/17 sheets generated" when all are synthetic. It goes with the results because timings
  // from different art are not comparable.
  std::string label() const {
    return std::to_string(fromGenerated_) + "/" + std::to_string(needs().size()) +
           " sheets generated";
  }

 private:
  fs::path folder_;
  std::unique_ptr<eng::Assets> assets_;
  int fromGenerated_ = 0;
};

/// One looping state showing `frames` of `sheet` over 0.4 s.
eng::AnimGraph loopGraph(const std::string& sheet, const std::string& stem) {
  eng::AnimGraph g;
  g.name = sheet;
  // The clip starts without frames; the next line adds four, which at 0.4 s in all last 0.1 s
  // each.
  g.states.push_back({"loop", {{}, 0.4f, true}, 1.0f});
  for (const std::string& f : numbered(stem, 4)) g.states[0].clip.frames.push_back(sheet + "/" + f);
  return g;
}

// A monster and the bar that follows it. The scene owns what the pointers refer to. The bar
// pointers stay null until makeHud fills them, and step uses them unchecked.
struct Walker {
  Object* body;
  float speed;
  eng::UiRect* barBack;
  eng::UiRect* barFill;
};

/// The play scene's stand-in: world, damage numbers and two canvases, moved each frame.
class PlayFrame {
 public:
  // The engine must already hold a scene. The graphs come first because makeWorld hands out their
  // addresses and picks them by position: 0 to 3 the monsters, 4 dust, 5 firewall, 6 fire1.
  // makeHud comes last because it makes a bar for each walker of makeWorld.
  PlayFrame(eng::Engine& engine, int monsters) : scene_(*engine.scene()) {
    for (const char* kind : {"goblin", "orc", "imp", "ent"})
      graphs_.push_back(loopGraph(kind, "walk_"));
    graphs_.push_back(loopGraph("dust", "puff_"));
    graphs_.push_back(loopGraph("firewall", "burn_"));
    graphs_.push_back(loopGraph("fire1", "fly_"));
    // Half the visible height: 10 units high, hence 17.8 wide at 1280×720.
    scene_.create("Camera").add<eng::Camera>().orthographicSize = 5;
    makeWorld(monsters);
    makeHud();
  }

  /// Moves the monsters, bolts and damage numbers and advances the animators.
  void step(long long frame) {
    // Time comes from the frame number, not the clock, so a given frame places everything alike
    // however fast the machine is.
    const float t = static_cast<float>(frame) / 60.0f;
    for (std::size_t i = 0; i < walkers_.size(); ++i) {
      Walker& w = walkers_[i];
      // Swings between -8 and 8, inside the visible half-width of 8.9; adding i shifts the phase
      // so that the monsters spread out.
      const float x = std::sin(t * w.speed + static_cast<float>(i)) * 8.0f;
      w.body->setPosition({x, -2.5f});
      // The cosine has the sign of the sine's slope, so the picture is flipped exactly while x is
      // falling.
      w.body->get<eng::Sprite>()->flipX = std::cos(t * w.speed + static_cast<float>(i)) < 0;
      // The monster's bar floats above it on the screen.
      const Vec3 screen = camera().worldToScreen({x, -1.2f});
      w.barBack->setScreenPosition(screen.xy());
      w.barFill->setScreenPosition(screen.xy());
    }
    // Bolts cross from -9 to 9 at 6 units a second and start over every 3 s. At t = 2, bolt 3 has
    // 12 + 9 = 21, which wraps to 3 and lands at -6.
    for (std::size_t i = 0; i < bolts_.size(); ++i)
      bolts_[i]->setPosition({std::fmod(t * 6 + static_cast<float>(i) * 3, 18.0f) - 9, -1.5f});
    for (std::size_t i = 0; i < damage_.size(); ++i) {
      // Each number lives one second, then starts again, 0.1 s apart. At t = 0.9 number 3 has age
      // 0.2: it stands at y = -0.8 with alpha 0.8.
      const float age = std::fmod(t + static_cast<float>(i) * 0.1f, 1.0f);
      damage_[i]->object().setPosition({static_cast<float>(i) * 2 - 7, -1 + age});
      damage_[i]->color.a = 1 - age;  // fades without a new text texture
    }
    scene_.advanceAnimators();
  }

 private:
  // Dereferences the lookup's result unchecked, so it relies on the camera the constructor makes.
  eng::Camera& camera() { return *scene_.findComponent<eng::Camera>(); }

  eng::Sprite& sprite(const std::string& name, const std::string& image, Vec3 at, int order) {
    Object& o = scene_.create(name);
    o.setPosition(at);
    auto& s = o.add<eng::Sprite>();
    s.image = image;
    s.sortingOrder = order;
    return s;
  }
  // Passes the graph by address, so g must be an element of graphs_ and not a temporary.
  void animate(eng::Sprite& s, const eng::AnimGraph& g) {
    s.object().add<eng::Animator>().setGraph(&g);
  }

  void makeWorld(int monsters) {
    // 16 × 8 units a layer, scaled to cover the 17.8 × 10 units on screen.
    const char* layers[] = {"bg_sky", "bg_mountains", "bg_hills"};
    // Scaled by 1.25, a layer measures 20 × 10 units; standing at y = -5 it reaches up to 5.
    for (int i = 0; i < 3; ++i)
      sprite(layers[i], std::string(layers[i]) + "/layer_0", {0, -5}, -30 + i)
          .object()
          .setLocalScale({1.25f, 1.25f});
    // Tiles are 32 pixels, one unit, wide, so 19 columns span -9.5 to 9.5 and cover the view's
    // edges.
    for (int x = -9; x <= 9; ++x) {
      sprite("Ground", "tiles/ground_top_0", {static_cast<float>(x), -4}, -5);
      sprite("Ground", "tiles/ground_fill_0", {static_cast<float>(x), -5}, -5);
    }
    sprite("Core", "core/idle_0", {0, -3}, 0);
    sprite("Hero", "mage/idle_0", {-1.5f, -3}, 5);
    const char* kinds[] = {"goblin", "orc", "imp", "ent"};
    for (int i = 0; i < monsters; ++i) {
      // No position is needed here: step places the monsters before the first draw. The kinds must
      // keep the order of the first four graphs.
      auto& s = sprite("Monster", std::string(kinds[i % 4]) + "/walk_0", {}, 1);
      animate(s, graphs_[static_cast<std::size_t>(i % 4)]);
      if (i % 5 == 0) {  // slowed: tinted blue by the material multipliers
        s.setMaterialFloat("_R_Multi", 0.6f);
        s.setMaterialFloat("_G_Multi", 0.6f);
        s.setMaterialFloat("_B_Multi", 1.6f);
      }
      // Seven speeds, 0.3 to 0.6, so that neighbours drift apart.
      walkers_.push_back({&s.object(), 0.3f + 0.05f * static_cast<float>(i % 7), nullptr, nullptr});
    }
    for (int i = 0; i < 4; ++i) {
      auto& b = sprite("Bolt", i % 2 ? "ice1/fly_0" : "fire1/fly_0", {}, 3);
      b.object().setRotation(static_cast<float>(i) * 15.0f);
      animate(b, graphs_[6]);
      bolts_.push_back(&b.object());
    }
    for (int i = 0; i < 6; ++i)
      animate(sprite("Dust", "dust/puff_0", {static_cast<float>(i) * 2.5f - 6, -3.6f}, 2),
              graphs_[4]);
    for (int i = 0; i < 2; ++i)
      animate(sprite("Firewall", "firewall/burn_0", {static_cast<float>(i) * 4 - 2, -3.5f}, 2),
              graphs_[5]);
    // The texts run from "7" to "98" and are never changed afterwards; step alters only place and
    // alpha.
    for (int i = 0; i < 8; ++i) {
      auto& t = scene_.create("DamageText").add<eng::WorldText>();
      t.text = std::to_string(7 + i * 13);
      t.sortingOrder = 10;
      t.color = {1, 0.9f, 0.2f, 1};
      damage_.push_back(&t);
    }
  }

  // With both anchors and the pivot on one point, the element keeps its size and hangs from that
  // point of its parent: anchor {1, 0} with x = -30 puts its right edge 30 inside the parent's.
  eng::UiRect& element(Object& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    Object& o = scene_.create("Element", &parent);
    auto& r = o.add<eng::UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.position = pos;
    r.size = size;
    return r;
  }
  void image(Object& parent, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& spr,
             Color c = {}) {
    auto& i = element(parent, anchor, pos, size).object().add<eng::UiImage>();
    i.sprite = spr;
    i.color = c;
  }
  void text(Object& parent, Vec2 anchor, Vec2 pos, const std::string& s, int align) {
    auto& t = element(parent, anchor, pos, {160, 32}).object().add<eng::UiText>();
    t.text = s;
    t.fontSize = 22;
    t.alignment = align;
  }

  void makeHud() {
    Object& play = scene_.create("PlayCanvas");
    play.add<eng::Canvas>();
    Object& top = scene_.create("TopCanvas");
    top.add<eng::Canvas>().sortingOrder = 1;
    // Controls: eight buttons with an icon each, and a panel behind them.
    const char* buttons[] = {"left",      "right",    "jump",      "attack",
                             "area_fire", "area_ice", "area_wind", "final"};
    // Three buttons grow from the left corner and five from the right: button 1 is at x = 140,
    // button 4 at -140. The step of 110 leaves 14 between buttons 96 wide.
    for (int i = 0; i < 8; ++i) {
      const Vec2 anchor = i < 3 ? Vec2{0, 0} : Vec2{1, 0};
      const float x = i < 3 ? 30.0f + i * 110.0f : -30.0f - (i - 3) * 110.0f;
      image(play, anchor, {x, 30}, {96, 96}, "ui/panel_dark_0", {1, 1, 1, 0.5f});
      image(play, anchor, {x, 30}, {96, 96}, std::string("buttons/") + buttons[i] + "_normal_0");
      image(play, anchor, {x + 8, 38}, {24, 24}, "hud/charge_pip_0");
    }
    // Health, mana and core bars: frame, fill and icon, on the top canvas.
    const char* icons[] = {"hud/health_0", "hud/mana_0", "hud/fire1_0"};
    // The fill is inset by 4 on each side, 248×20 inside 256×28, and its width carries the value:
    // 0.4, 0.6 and 0.8, matching the texts 40, 60 and 80.
    for (int i = 0; i < 3; ++i) {
      const float y = -20.0f - i * 36.0f;
      image(top, {0, 1}, {60, y}, {256, 28}, "ui/bar_frame_0");
      image(top, {0, 1}, {64, y - 4}, {248 * (0.4f + 0.2f * i), 20}, "ui/bar_fill_health_0");
      image(top, {0, 1}, {20, y}, {28, 28}, icons[i]);
      text(top, {0, 1}, {330, y}, std::to_string(40 + i * 20) + " / 100", 0);
    }
    // Shop-style slots and counters along the top right; spell pips and plain panels.
    for (int i = 0; i < 12; ++i) {
      // Slots of 40 every 44; the 24-wide icon sits 8 further in, which centres it.
      image(top, {1, 1}, {-20.0f - i * 44.0f, -20}, {40, 40}, "ui/panel_dark_0");
      image(top, {1, 1}, {-28.0f - i * 44.0f, -28}, {24, 24}, i % 3 ? "hud/coin_0" : "hud/wind1_0");
    }
    for (int i = 0; i < 14; ++i)
      image(play, {0.5f, 1}, {(i - 7) * 30.0f, -90}, {24, 8}, "", {0.3f, 0.6f, 1, 0.9f});
    // 3×8 + 3×3 + 12×2 + 14 = 71 images so far; a score panel brings the HUD to 80.
    for (int i = 0; i < 9; ++i)
      image(top, {0.5f, 1}, {(i - 4) * 70.0f, -150}, {64, 20}, "", {0, 0, 0, 0.4f});
    const char* labels[] = {"Level 3",    "Wave 2 / 5", "Gold 1234", "Gems 12",    "Score 45210",
                            "Charges 3",  "Fire",       "Ice",       "Wind",       "Final",
                            "Jump",       "Attack",     "Core 80 %", "Best 98000", "Monsters 17",
                            "Time 02:31", "x2",         "Combo 5",   "Shop",       "Pause",
                            "Menu",       "Retry",      "Next"};
    // Six columns, with the integer division giving the row: label 7 is column 1, row 1, at (-255,
    // -30). Alternating parents puts texts on both canvases.
    for (int i = 0; i < 22; ++i)
      text(i % 2 ? top : play, {0.5f, 0.5f}, {(i % 6 - 2.5f) * 170.0f, (i / 6 - 1.5f) * 60.0f},
           labels[i], i % 3);
    // The monsters' floating bars: a dark back and a red fill each, on the play canvas.
    for (Walker& w : walkers_) {
      w.barBack = &element(play, {0, 0}, {}, {48, 6});
      w.barBack->object().add<eng::UiImage>().color = {0, 0, 0, 0.7f};
      w.barFill = &element(play, {0, 0}, {}, {48, 6});
      auto& fill = w.barFill->object().add<eng::UiImage>();
      fill.color = {0.9f, 0.1f, 0.1f, 1};
      fill.fillAmount = 0.7f;
    }
  }

  eng::Scene& scene_;
  // Must not grow once makeWorld has run: a reallocation would move the graphs whose addresses the
  // animators were given.
  std::vector<eng::AnimGraph> graphs_;
  std::vector<Walker> walkers_;
  std::vector<Object*> bolts_;
  std::vector<eng::WorldText*> damage_;
};

void BM_PlayFrame(benchmark::State& state) {
  BenchArt art;
  eng::Engine engine;
  // PlayFrame's constructor dereferences the scene, so it has to be set first.
  engine.setScene(std::make_unique<eng::Scene>("Bench", &engine.services()));
  PlayFrame play(engine, static_cast<int>(state.range(0)));
  eng::OffscreenTarget target(1280, 720);
  eng::Renderer renderer(target, art.assets());
  renderer.clearColor = {0.1f, 0.1f, 0.15f, 1};
  // Runs on from the warm-up into the timed loop, so the motion continues without a jump.
  long long frame = 0;
  // Warm-up: every picture loaded and every text rendered once.
  for (; frame < 5; ++frame) {
    play.step(frame);
    renderer.draw(*engine.scene());
  }
  // Read after the warm-up, so the first rendering of each text is left out of the per-frame
  // figure.
  const long long rendersBefore = renderer.texts().renders();
  std::vector<double> ms;
  for (auto _ : state) {
    // Moving the scene stays outside the timed span; only the draw and the flush count.
    play.step(frame++);
    const auto t0 = std::chrono::steady_clock::now();
    renderer.draw(*engine.scene());
    // SDL may queue draw commands; without the flush, their cost could fall outside the
    // measurement.
    SDL_RenderFlush(target.renderer());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    // Google Benchmark wants seconds here, while the list for the percentiles is in milliseconds.
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000);
  }
  // Both figures below are picked by index and need the order. Of 200 frames they take indices 100
  // and 190; an empty list yields 0.
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
  state.counters["draws"] = renderer.drawCalls();
  state.counters["text_renders_per_frame"] =
      static_cast<double>(renderer.texts().renders() - rendersBefore) /
      static_cast<double>(std::max<std::size_t>(1, ms.size()));
  state.SetLabel(art.label());
  // Saved after the timed loop, so writing the file does not affect the figures.
  if (const char* shot = std::getenv("SPELLWARD_BENCH_SHOT")) target.savePng(shot);
}
BENCHMARK(BM_PlayFrame)->Arg(20)->Arg(60)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
