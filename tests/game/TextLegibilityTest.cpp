// Every text the game shows (the play canvas's HUD, shop and panels, the start screen, the
// floating damage numbers and the mana sign), drawn off-screen in its own size, colours and
// outline at 1280×720 over white, black, mid-grey and the sky's blue: its glyphs must stand
// out from the pixels round them by a luminance contrast of at least 4.5:1 over each, and its
// capitals must be at least 24 pixels tall. SPELLWARD_TEXT_TABLE=1 prints the figures
// (scripts/text-check).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/PlayCanvas.h"
#include "support/GameSandbox.h"

namespace {

constexpr int kScreenW = 1280, kScreenH = 720;
constexpr double kLeastContrast = 4.5;
constexpr int kLeastCapHeight = 24;

/// A text as it is drawn at 1280×720: its line height and outline in pixels and its colours.
struct Style {
  std::string name;
  float pixels;
  float outline;
  eng::Color fill, outlineColor;
};

struct Background {
  const char* name;
  eng::Color color;
};
// The sky's blue is the lightest colour behind the HUD's counters besides the clouds' white.
const Background kBackgrounds[] = {{"white", {1, 1, 1, 1}},
                                   {"black", {0, 0, 0, 1}},
                                   {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                   {"sky", {0.55f, 0.75f, 0.96f, 1}}};

std::string PathOf(const eng::Object& o) {
  return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

double Channel(std::uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(eng::Pixel p) {
  return 0.2126 * Channel(p.r) + 0.7152 * Channel(p.g) + 0.0722 * Channel(p.b);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

/// Draws one text in the middle of a small picture over a plain background, at scale 1.
class TextBench {
 public:
  static constexpr int kW = 480, kH = 160;

  explicit TextBench(eng::Assets& assets) : renderer_(target_, assets) {
    auto& root = box_.scene().create("Canvas");
    auto& c = root.add<eng::Canvas>();
    c.referenceWidth = kW;
    c.referenceHeight = kH;
    auto& back = box_.scene().create("Back", &root);
    auto& br = back.add<eng::UiRect>();
    br.anchorMin = {0, 0};
    br.anchorMax = {1, 1};
    background_ = &back.add<eng::UiImage>();
    auto& label = box_.scene().create("Label", &root);
    auto& lr = label.add<eng::UiRect>();
    lr.anchorMin = {0, 0};
    lr.anchorMax = {1, 1};
    text_ = &label.add<eng::UiText>();
    text_->alignment = eng::UiText::kCenter;
  }

  /// The picture of `sample` in `s` over `back`.
  const eng::OffscreenTarget& draw(const Style& s, const std::string& sample, eng::Color back) {
    background_->color = back;
    text_->text = sample;
    text_->fontSize = s.pixels;
    text_->outline = s.outline;
    text_->color = s.fill;
    text_->outlineColor = s.outlineColor;
    renderer_.draw(box_.scene());
    return target_;
  }

 private:
  eng::OffscreenTarget target_{kW, kH};
  eng::Renderer renderer_;
  test::Sandbox box_;
  eng::UiImage* background_;
  eng::UiText* text_;
};

/// How much of each pixel the glyphs themselves cover (0..1): white glyphs in a black outline
/// over black.
std::vector<double> Coverage(TextBench& bench, Style s, const std::string& sample) {
  s.fill = {1, 1, 1, 1};
  s.outlineColor = {0, 0, 0, 1};
  const eng::OffscreenTarget& t = bench.draw(s, sample, {0, 0, 0, 1});
  std::vector<double> cover(TextBench::kW * TextBench::kH);
  for (int y = 0; y < TextBench::kH; ++y)
    for (int x = 0; x < TextBench::kW; ++x) cover[y * TextBench::kW + x] = t.pixel(x, y).r / 255.0;
  return cover;
}

/// The rows the glyphs of "H" cover at least half of a pixel in: the capitals' height.
int CapHeight(TextBench& bench, const Style& s) {
  const std::vector<double> cover = Coverage(bench, s, "H");
  int top = -1, bottom = TextBench::kH;
  for (int y = 0; y < TextBench::kH; ++y)
    for (int x = 0; x < TextBench::kW; ++x)
      if (cover[y * TextBench::kW + x] >= 0.5) {
        top = std::max(top, y);
        bottom = std::min(bottom, y);
      }
  return top < bottom ? 0 : top - bottom + 1;
}

/// The contrast between the glyphs' solid pixels and the pixels just round them (the
/// outline's, or the background's without one), by the median luminance of each.
double Contrast(TextBench& bench, const Style& s, const std::vector<double>& cover,
                eng::Color back) {
  const eng::OffscreenTarget& t = bench.draw(s, "H8 x0", back);
  std::vector<double> glyph, round;
  auto coverAt = [&](int x, int y) {
    return x < 0 || y < 0 || x >= TextBench::kW || y >= TextBench::kH
               ? 0.0
               : cover[y * TextBench::kW + x];
  };
  for (int y = 0; y < TextBench::kH; ++y)
    for (int x = 0; x < TextBench::kW; ++x) {
      const double c = coverAt(x, y);
      if (c >= 0.99) {
        glyph.push_back(Luminance(t.pixel(x, y)));
      } else if (c == 0) {
        bool edge = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) edge |= coverAt(x + dx, y + dy) > 0;
        if (edge) round.push_back(Luminance(t.pixel(x, y)));
      }
    }
  const double a = Median(glyph), b = Median(round);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

/// Every text of the shipped play canvas, start screen and floating texts, as drawn at
/// 1280×720.
std::vector<Style> ShippedStyles(test::GameSandbox& g) {
  g.engine.services().screenWidth = kScreenW;
  g.engine.services().screenHeight = kScreenH;
  std::vector<Style> out;
  auto uiTexts = [&](const eng::Object& root, float scale) {
    for (const eng::UiText* t : root.getAllBeneath<eng::UiText>())
      out.push_back({PathOf(t->object()), t->fontSize * scale, t->outline * scale, t->color,
                     t->outlineColor});
  };
  g.load("CanvasPreview");
  g.frames(1);
  const eng::Object* play = game::FindPlayCanvas(g.scene());
  const eng::Camera* camera = g.scene().findComponent<eng::Camera>();
  if (!play || !camera) {
    ADD_FAILURE() << "the canvas preview has no play canvas or no camera";
    return out;
  }
  uiTexts(*play, play->get<eng::Canvas>()->scaleFactor());
  const float ppu = camera->pixelsPerUnit();
  for (const char* floating : {"txt_damage", "txt_no_mana"}) {
    const eng::Object& o = g.spawn(floating, {0, 0});
    for (const eng::WorldText* t : o.getAllBeneath<eng::WorldText>())
      out.push_back(
          {PathOf(t->object()), t->fontSize * ppu, t->outline * ppu, t->color, t->outlineColor});
  }
  g.load("StartScene");
  g.frames(1);
  for (const eng::Canvas* c : g.scene().canvases()) uiTexts(c->object(), c->scaleFactor());
  return out;
}

TEST(TextLegibility, EveryShippedTextStandsOutOverAnyFieldAndIsTallEnough) {
  test::GameSandbox g;
  const std::vector<Style> styles = ShippedStyles(g);
  ASSERT_GT(styles.size(), 40u);  // the HUD, the shop, the panels and the start screen
  TextBench bench(g.assets);
  const bool table = std::getenv("SPELLWARD_TEXT_TABLE") != nullptr;
  if (table)
    std::printf("%-52s %5s %4s %4s  %s\n", "text", "line", "cap", "ring",
                "contrast over white black grey sky");
  for (const Style& s : styles) {
    SCOPED_TRACE(s.name);
    const int cap = CapHeight(bench, s);
    EXPECT_GE(cap, kLeastCapHeight);
    const std::vector<double> cover = Coverage(bench, s, "H8 x0");
    std::string figures;
    for (const Background& b : kBackgrounds) {
      const double c = Contrast(bench, s, cover, b.color);
      EXPECT_GE(c, kLeastContrast) << "over " << b.name;
      char buf[16];
      std::snprintf(buf, sizeof buf, " %5.1f", c);
      figures += buf;
    }
    if (table)
      std::printf("%-52s %5.1f %4d %4.1f %s\n", s.name.c_str(), s.pixels, cap, s.outline,
                  figures.c_str());
  }
}

}  // namespace
