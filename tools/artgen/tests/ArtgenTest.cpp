// The art generator: its drawing kit, the packer, the catalogue's naming and animation rules,
// and that what it writes loads through the engine's own sprite sheet reader.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "Canvas.h"
#include "Catalog.h"
#include "SheetPacker.h"
#include "SheetWriter.h"
#include "engine/assets/Assets.h"

namespace fs = std::filesystem;
using art::Canvas;
using art::Pal;

namespace {

// Drawing every sheet takes a moment; the tests share one drawing.
const std::vector<art::PackedSheet>& packedCatalog() {
  // The static is filled on the first call and lives until the program ends, so the returned
  // reference stays valid in every test. It is const because the tests share it.
  static const std::vector<art::PackedSheet> packed = [] {
    std::vector<art::PackedSheet> out;
    for (const art::Sheet& s : art::Catalog::all()) out.push_back(art::SheetPacker::pack(s));
    return out;
  }();
  return packed;
}

// Compares two places in the same picture over the size of a, so b is expected to be as large.
// Fully transparent pixels count as equal whatever colour they carry.
bool sameFrame(const Canvas& img, const art::PlacedFrame& a, const art::PlacedFrame& b) {
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      const art::Px p = img.at(a.x + x, a.y + y), q = img.at(b.x + x, b.y + y);
      if (p.a != q.a || (p.a > 0 && p.c != q.c)) return false;
    }
  return true;
}

bool blank(const Canvas& img, const art::PlacedFrame& f) {
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x)
      if (img.filled(f.x + x, f.y + y)) return false;
  return true;
}

}  // namespace

TEST(ArtgenKit, OutlineRingsTheShapeAndShadingLightsTheTopLeft) {
  Canvas c(9, 9);
  c.put(4, 4, Pal::Red);
  // Works on a copy, so c still holds the single red pixel when the thick outline is tried below.
  Canvas ring = c;
  ring.outline(Pal::Outline);
  EXPECT_EQ(ring.at(3, 4).c, Pal::Outline);
  EXPECT_EQ(ring.at(4, 5).c, Pal::Outline);
  EXPECT_FALSE(ring.filled(3, 3)) << "a plain outline leaves the corners open";
  Canvas thick = c;
  thick.outline(Pal::Outline, true);
  EXPECT_TRUE(thick.filled(3, 3));

  Canvas box(8, 8);
  // The box covers 1 to 6 both ways. With a shading depth of 2, its first corner turns light, the
  // pixel at 3, 3 keeps the base colour, and those near the lower and right edges turn dark.
  box.rect(1, 1, 6, 6, Pal::Robe);
  box.shade(art::ramp::Robe, 2);
  EXPECT_EQ(box.at(1, 1).c, Pal::RobeLight);
  EXPECT_EQ(box.at(3, 3).c, Pal::Robe);
  EXPECT_EQ(box.at(5, 5).c, Pal::RobeDark);
  EXPECT_EQ(box.at(4, 6).c, Pal::RobeDark);
}

TEST(ArtgenKit, BlendingNeverLeavesThePalette) {
  Canvas under(1, 1), over(1, 1);
  under.put(0, 0, Pal::Green);
  // An alpha of 100 is too weak to replace the opaque green and 200 is enough. The result is one
  // colour or the other, never a mixture, and ends fully opaque.
  over.put(0, 0, art::Px{Pal::Red, 100});
  under.blit(over, 0, 0);
  EXPECT_EQ(under.at(0, 0).c, Pal::Green) << "a faint pixel lets the solid one show";
  over.put(0, 0, art::Px{Pal::Red, 200});
  under.blit(over, 0, 0);
  EXPECT_EQ(under.at(0, 0).c, Pal::Red);
  EXPECT_EQ(under.at(0, 0).a, 255);
}

TEST(ArtgenKit, TurningAndSettlingKeepThePicture) {
  Canvas c(10, 10);
  c.rect(4, 1, 2, 8, Pal::Brown);  // an upright stick
  // A quarter turn swaps the stick's 2 by 8 size to 8 by 2. settled then moves it so that its
  // lowest row is 9, and b.y + b.h - 1 is that row because the box counts its first row.
  const Canvas lying = c.rotated(90, 5, 5).settled(9, 5);
  const art::Box b = lying.bounds();
  EXPECT_EQ(b.h, 2);
  EXPECT_EQ(b.w, 8);
  EXPECT_EQ(b.y + b.h - 1, 9) << "settled on the ground row";
  Canvas r(12, 12);
  r.roundRect(0, 0, 12, 12, 4, Pal::Grey);
  EXPECT_FALSE(r.filled(0, 0));
  EXPECT_TRUE(r.filled(6, 0));
  EXPECT_TRUE(r.filled(6, 6));
}

TEST(ArtgenPacker, FramesSitInsideThePictureApartAndInOrder) {
  for (const art::PackedSheet& p : packedCatalog()) {
    SCOPED_TRACE(p.name);
    for (size_t i = 0; i < p.frames.size(); ++i) {
      const art::PlacedFrame& a = p.frames[i];
      EXPECT_GE(a.x, 0);
      EXPECT_GE(a.y, 0);
      EXPECT_LE(a.x + a.w, p.image.width()) << a.name;
      EXPECT_LE(a.y + a.h, p.image.height()) << a.name;
      // Starting at i + 1 tests each pair once.
      for (size_t j = i + 1; j < p.frames.size(); ++j) {
        const art::PlacedFrame& b = p.frames[j];
        // Two frames are apart if a gap of kGap lies between them in at least one direction. A
        // frame at x 0 that is 32 wide needs its right-hand neighbour to start at 32 + kGap or
        // later, unless they are separated vertically.
        const bool apart = a.x + a.w + art::SheetPacker::kGap <= b.x ||
                           b.x + b.w + art::SheetPacker::kGap <= a.x ||
                           a.y + a.h + art::SheetPacker::kGap <= b.y ||
                           b.y + b.h + art::SheetPacker::kGap <= a.y;
        EXPECT_TRUE(apart) << a.name << " and " << b.name;
      }
    }
  }
}

TEST(ArtgenPacker, AFrameDrawnAtTheWrongSizeIsRefused) {
  art::Sheet s("broken");
  // Declares 16 by 16 but draws 8 by 8. Only the pack call is inside the expectation, so
  // registering the animation must succeed and the mismatch must surface when the frame is packed.
  s.anim("idle", 1, 16, 16, {}, [](int) { return Canvas(8, 8); });
  EXPECT_THROW(art::SheetPacker::pack(s), std::logic_error);
}

TEST(ArtgenCatalog, NamesAreLowerSnakeWithAFrameIndexAndUnique) {
  const std::regex sheetName("[a-z][a-z0-9_]*"), frameName("[a-z][a-z0-9_]*_[0-9]+");
  std::set<std::string> sheets;
  for (const art::Sheet& s : art::Catalog::all()) {
    EXPECT_TRUE(std::regex_match(s.name(), sheetName)) << s.name();
    // insert reports false in second when the name is already in the set, which is how a duplicate
    // shows.
    EXPECT_TRUE(sheets.insert(s.name()).second) << s.name();
    // A new set for each sheet: frame names have to be unique within a sheet, while two sheets may
    // both have idle_0.
    std::set<std::string> frames;
    for (const std::string& f : s.frameNames()) {
      EXPECT_TRUE(std::regex_match(f, frameName)) << s.name() << "/" << f;
      EXPECT_TRUE(frames.insert(f).second) << s.name() << "/" << f;
    }
  }
}

TEST(ArtgenCatalog, EveryFrameShowsSomethingAndEveryAnimationMoves) {
  for (const art::PackedSheet& p : packedCatalog()) {
    size_t i = 0;
    while (i < p.frames.size()) {
      // Cutting at the last underscore removes only the frame index, so "jump_up_0" gives
      // "jump_up".
      const std::string anim = p.frames[i].name.substr(0, p.frames[i].name.rfind('_'));
      size_t end = i;
      bool moves = false;
      // Gathers the run of neighbouring frames with the same animation name. The first pass always
      // matches, so end moves beyond i and the outer loop advances.
      while (end < p.frames.size() &&
             p.frames[end].name.substr(0, p.frames[end].name.rfind('_')) == anim) {
        EXPECT_FALSE(blank(p.image, p.frames[end])) << p.name << "/" << p.frames[end].name;
        // Comparing with the first frame is enough: if no later frame differs from it, all of them
        // are the same picture.
        if (end > i && !sameFrame(p.image, p.frames[i], p.frames[end])) moves = true;
        ++end;
      }
      // One-frame animations such as a closed door are still pictures and are exempt from moving.
      if (end - i > 1) {
        EXPECT_TRUE(moves) << p.name << "/" << anim << " has frames but no motion";
      }
      i = end;
    }
  }
}

TEST(ArtgenCatalog, HasTheAnimationsTheGameAsksFor) {
  struct Need {
    const char* sheet;
    std::vector<const char*> animations;
  };
  // Shared by the monsters with the common set of animations; ent lists its own because it has no
  // "hit" here.
  const std::vector<const char*> monster{"idle", "walk", "attack", "hit", "dying", "dead"};
  const std::vector<Need> needs = {
      {"mage",
       {"idle", "walk", "run", "jump_up", "jump_top", "fall", "attack", "attack_walk", "attack_run",
        "hit", "death"}},
      {"goblin", monster},
      {"goblin_red", monster},
      {"orc", monster},
      {"imp", monster},
      {"imp_fire", monster},
      {"ent", {"idle", "walk", "attack", "dying", "dead"}},
      {"boss",
       {"idle", "walk", "pre_motion", "run", "attack", "blade", "magic_fire", "magic_lightning",
        "hit", "death", "dead"}},
      {"fire1", {"fly", "impact", "end"}},
      {"fire2", {"fly", "impact", "end"}},
      {"ice1", {"fly", "impact", "end"}},
      {"ice2", {"fly", "impact", "end"}},
      {"wind1", {"fly", "impact", "end"}},
      {"wind2", {"fly", "impact", "end"}},
      {"firewall", {"burn"}},
      {"ice_shard", {"fall", "break"}},
      {"tornado", {"travel", "stop", "end"}},
      {"laser", {"beam"}},
      {"laser_hit", {"flash"}},
      {"boss_blade", {"fly", "hit"}},
      {"boss_fire", {"fly", "hit"}},
      {"boss_lightning", {"strike", "hit"}},
      {"imp_fireball", {"fly", "hit"}},
      {"melee", {"swipe"}},
      {"spikes", {"rise", "stay", "sink"}},
      {"dust", {"puff"}},
      {"marks", {"alert", "search"}},
      {"core", {"idle", "hit", "explode"}},
      {"door", {"closed", "opening", "open", "closing"}},
      {"items",
       {"coin", "gold_bar", "gem_fire", "gem_ice", "gem_wind", "power", "hp", "hp_regen", "mp",
        "mp_regen", "core", "speed", "final", "fire_area", "ice_area", "wind_area"}},
  };
  const std::vector<art::Sheet> all = art::Catalog::all();
  for (const Need& n : needs) {
    const art::Sheet* s = art::Catalog::find(all, n.sheet);
    // ASSERT and not EXPECT, since the loop below dereferences s.
    ASSERT_NE(s, nullptr) << n.sheet;
    for (const char* a : n.animations) {
      bool found = false;
      // Only missing names fail; a sheet may hold more animations than are listed.
      for (const art::Animation& have : s->animations()) found = found || have.name == a;
      EXPECT_TRUE(found) << n.sheet << "/" << a;
    }
  }
}

TEST(ArtgenOutput, WrittenSheetsLoadThroughTheEngineAndMatchTheirPictures) {
  // The process id in the name keeps test programs running at the same time out of each other's
  // folders. The folder is cleared first because a failed ASSERT leaves the test before the
  // clean-up at the end.
  const fs::path root = fs::temp_directory_path() / ("artgen_test_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "assets");
  fs::create_directories(root / "gen" / "sprites");
  for (const art::PackedSheet& p : packedCatalog())
    art::SheetWriter::write(p, root / "gen" / "sprites");

  // The assets folder stays empty, so the sheets can only come from the generated folder passed in
  // the second argument.
  eng::Assets assets(root / "assets", {root / "gen"});
  for (const art::PackedSheet& p : packedCatalog()) {
    SCOPED_TRACE(p.name);
    const eng::SpriteSheet& sheet = assets.spriteSheet(p.name);
    EXPECT_EQ(sheet.image, "sprites/" + p.name + ".png");
    EXPECT_EQ(sheet.pixelsPerUnit, 32.0f);
    // Stops here on a different count, before the individual frames are looked at.
    ASSERT_EQ(sheet.frames.size(), p.frames.size());
    // The PNG is opened again directly with SDL_image, so its real size is checked against the
    // packed picture and not against what the sheet data says.
    SDL_Surface* png = IMG_Load((root / "gen" / sheet.image).string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, p.image.width());
    EXPECT_EQ(png->h, p.image.height());
    for (const eng::SpriteFrame& f : sheet.frames) {
      EXPECT_LE(f.x + f.w, png->w) << f.name;
      EXPECT_LE(f.y + f.h, png->h) << f.name;
      // Pivots are fractions of the frame's size, so both parts must lie between 0 and 1.
      EXPECT_TRUE(f.pivotX >= 0 && f.pivotX <= 1 && f.pivotY >= 0 && f.pivotY <= 1) << f.name;
    }
    SDL_FreeSurface(png);
  }
  fs::remove_all(root);
}

TEST(ArtgenProgram, RunsTwiceToTheSameBytesAndRefusesBadArguments) {
  const fs::path root = fs::temp_directory_path() / ("artgen_run_" + std::to_string(::getpid()));
  fs::remove_all(root);
  auto run = [](const std::string& args) {
    // ARTGEN_BINARY has to be defined by the build as a string with the program's path. The shell
    // discards the program's output, and the returned value is a wait status, not the bare exit
    // code.
    return std::system((std::string(ARTGEN_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
  };
  ASSERT_EQ(run("--out " + (root / "a").string()), 0);
  // The second run draws only the mage. Equal files therefore show that a sheet depends neither on
  // the run nor on which other sheets are made with it.
  ASSERT_EQ(run("--out " + (root / "b").string() + " --sheet mage"), 0);
  auto bytes = [](const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  EXPECT_EQ(bytes(root / "a" / "mage.png"), bytes(root / "b" / "mage.png"));
  EXPECT_EQ(bytes(root / "a" / "mage.json"), bytes(root / "b" / "mage.json"));
  // In order: nothing to do, an unknown option, a missing value, a sheet name that passes parsing
  // but is not found, and a zoom outside 1 to 8. The last is refused while parsing, so x.png is
  // not written. WEXITSTATUS extracts the exit code, which must be 2, the code for bad arguments.
  for (const char* bad :
       {"", "--frobnicate", "--out", "--sheet nosuch --list", "--zoom 9 --preview x.png"})
    EXPECT_EQ(WEXITSTATUS(run(bad)), 2) << "artgen " << bad;
  fs::remove_all(root);
}
