// The pictures the game draws stay what they were, pixel for pixel: a few screens of real
// runs (the start screen, level 9 mid-wave, the victory summary over the field, the boss
// fight), each drawn off-screen at 480×270 by a headless run of the program, against the
// frames the drawing gave when they were made. Any change of draw order, placement,
// scaling, tint or text shows. SPELLWARD_WRITE_PICTURES=<folder> writes the frames there
// instead of comparing, to make them again after a change meant to alter the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

/// A picture read as 32-bit ARGB, or null.
Surface readArgb(const fs::path& file) {
  Surface loaded(IMG_Load(file.string().c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

struct Screen {
  const char* name;
  const char* args;
};

// Seed 3 at skill 0.5 throughout; the times are simulated seconds.
constexpr Screen kScreens[] = {
    {"start", "--seconds 0.5"},
    {"level9", "--level 9 --autoplay --seconds 62.8"},
    {"victory", "--level 1 --autoplay --seconds 107"},
    {"boss", "--level 10 --autoplay --seconds 75"},
};

class Picture : public ::testing::TestWithParam<Screen> {};

TEST_P(Picture, IsDrawnAsBefore) {
  const Screen& s = GetParam();
  const char* write = std::getenv("SPELLWARD_WRITE_PICTURES");
  const fs::path shot =
      write ? fs::path(write) / (std::string(s.name) + ".png")
            : fs::temp_directory_path() /
                  ("spellward-picture-" + std::to_string(::getpid()) + "-" + s.name + ".png");
  const std::string cmd = std::string("'") + SPELLWARD_BINARY +
                          "' --headless --windowed 480x270 --seed 3 " + s.args + " --screenshot '" +
                          shot.string() + "' </dev/null >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  if (write) GTEST_SKIP() << "written " << shot;
  Surface now = readArgb(shot), before = readArgb(fs::path(SPELLWARD_TEST_DATA) / "pictures" /
                                                  (std::string(s.name) + ".png"));
  fs::remove(shot);
  ASSERT_TRUE(now && before) << IMG_GetError();
  ASSERT_EQ(now->w, before->w);
  ASSERT_EQ(now->h, before->h);
  int differ = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < now->h; ++y)
    for (int x = 0; x < now->w; ++x) {
      std::uint32_t a, b;
      std::memcpy(&a, static_cast<std::uint8_t*>(now->pixels) + y * now->pitch + x * 4, 4);
      std::memcpy(&b, static_cast<std::uint8_t*>(before->pixels) + y * before->pitch + x * 4, 4);
      if (a == b) continue;
      if (differ++ == 0) firstX = x, firstY = y;
    }
  EXPECT_EQ(differ, 0) << s.name << ": first at " << firstX << ", " << firstY
                       << " (top-left origin)";
}

INSTANTIATE_TEST_SUITE_P(Screens, Picture, ::testing::ValuesIn(kScreens),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
