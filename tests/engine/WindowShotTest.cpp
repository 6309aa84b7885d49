// Screenshots of the real program: the last frame of a run written as a PNG, drawn
// off-screen by a headless run and read back from the window by a windowed one (SDL's dummy
// video driver), with a world sprite and two canvas images where the scene puts them, at the
// screen size asked for.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
  friend std::ostream& operator<<(std::ostream& o, Rgb c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A temporary assets folder holding the scene "Shot":
// - sheet "shot" at 2 picture pixels a unit: frames "red" and "blue", 2×2 each;
// - a camera at the origin showing 9 units of height (4.5 each way);
// - a red sprite at (-2, 0), scaled 2: 2 units square;
// - a canvas made for 320×180 with a plain green rectangle 30×20 at (10, 10) from the
//   lower-left, and the "blue" frame as a 40×40 image 10 units in from the upper-right.
class ShotAssets : public test::TempFolder {
 public:
  ShotAssets() : test::TempFolder("spellward-shot") {
    fs::create_directories(root / "sprites");
    fs::create_directories(root / "scenes");
    write("layers.json", R"({"layers": {"0": "Default"}, "off": []})");
    write("input.json", R"({"axes": {}, "buttons": {}, "controls": {}})");
    write("sprites/shot.json", R"({"name": "shot", "image": "sprites/shot.png",
      "pixelsPerUnit": 2, "frames": [{"name": "red", "rect": [0, 0, 2, 2]},
                                     {"name": "blue", "rect": [2, 0, 2, 2]}]})");
    write("scenes/Shot.json", R"({"name": "Shot", "objects": [
      {"name": "Camera", "position": [0, 0, -10],
       "components": [{"class": "Camera", "orthographicSize": 4.5}]},
      {"name": "Red", "position": [-2, 0], "scale": [2, 2],
       "components": [{"class": "Sprite", "image": "shot/red"}]},
      {"name": "Canvas", "components": [
         {"class": "Canvas", "referenceWidth": 320, "referenceHeight": 180}],
       "children": [
         {"name": "Green", "components": [
            {"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "position": [10, 10], "size": [30, 20]},
            {"class": "UiImage", "color": [0, 1, 0]}]},
         {"name": "Blue", "components": [
            {"class": "UiRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
             "position": [-10, -10], "size": [40, 40]},
            {"class": "UiImage", "sprite": "shot/blue"}]}]}]})");
    writePicture();
  }
  void removePicture() const { fs::remove(root / "sprites/shot.png"); }

  const fs::path& root = path();

 private:
  void writePicture() const {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(s) << SDL_GetError();
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) {
        const std::uint32_t v =
            x < 2 ? SDL_MapRGB(s->format, 255, 0, 0) : SDL_MapRGB(s->format, 0, 0, 255);
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
      }
    ASSERT_EQ(IMG_SavePNG(s.get(), (root / "sprites/shot.png").string().c_str()), 0);
  }
};

struct Result {
  int code = -1;
  std::string err;
};

Result runProgram(const std::string& env, const std::string& args) {
  const fs::path errFile =
      fs::temp_directory_path() / ("spellward-shot-err-" + std::to_string(::getpid()));
  const std::string cmd = "env " + env + " '" + SPELLWARD_BINARY + "' " + args +
                          " </dev/null >/dev/null 2>'" + errFile.string() + "'";
  const int status = std::system(cmd.c_str());
  std::stringstream err;
  err << std::ifstream(errFile).rdbuf();
  fs::remove(errFile);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.str()};
}

// The pixel at x, y from the lower-left corner.
Rgb pixelAt(SDL_Surface* s, int x, int y) {
  std::uint32_t v = 0;
  std::memcpy(&v, static_cast<const std::uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4,
              4);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

Surface readPng(const fs::path& file) {
  Surface loaded(IMG_Load(file.string().c_str()));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

TEST(WindowShot, TheLastFrameIsWrittenWhereTheSceneDrawsIt) {
  ShotAssets assets;
  struct Probe {
    int x, y;
    Rgb want;
  };
  struct Case {
    const char* what;
    std::string env, args;
    int width, height;
    std::vector<Probe> probes;
  };
  // At 320×180 a world unit is 20 pixels and the canvas is at scale 1; at 1280×720 both are
  // four times that. The red sprite spans x 100..140, y 70..110 at the small size.
  const std::vector<Probe> small = {{120, 90, kRed},   {101, 71, kRed},    {139, 109, kRed},
                                    {98, 90, kBlack},  {120, 112, kBlack}, {25, 20, kGreen},
                                    {11, 11, kGreen},  {42, 20, kBlack},   {290, 150, kBlue},
                                    {309, 169, kBlue}, {311, 150, kBlack}, {200, 60, kBlack}};
  const std::vector<Probe> large = {{480, 360, kRed},   {405, 285, kRed},   {395, 360, kBlack},
                                    {100, 80, kGreen},  {45, 45, kGreen},   {165, 80, kBlack},
                                    {1160, 600, kBlue}, {1235, 675, kBlue}, {1245, 600, kBlack}};
  const std::string headless = "--headless --seconds 0.1";
  const std::string windowed = "--seconds 0.2";
  const Case cases[] = {
      {"headless at the window size asked for", "SDL_VIDEODRIVER=no-such-driver",
       headless + " --windowed 320x180", 320, 180, small},
      {"headless at the default screen", "SDL_VIDEODRIVER=no-such-driver", headless, 1280, 720,
       large},
      {"windowed, read back from the window", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
       windowed + " --windowed 320x180", 320, 180, small},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path shot = assets.root / "shot.png";
    fs::remove(shot);
    Result r = runProgram(c.env, c.args + " --scene Shot --assets '" + assets.root.string() +
                                     "' --screenshot '" + shot.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    Surface png = readPng(shot);
    ASSERT_TRUE(png) << IMG_GetError();
    ASSERT_EQ(png->w, c.width);
    ASSERT_EQ(png->h, c.height);
    for (const Probe& p : c.probes)
      EXPECT_EQ(pixelAt(png.get(), p.x, p.y), p.want) << "at " << p.x << ", " << p.y;
  }
}

TEST(WindowShot, AMissingPictureIsBadDataNamingIt) {
  ShotAssets assets;
  assets.removePicture();
  const fs::path shot = assets.root / "shot.png";
  Result r = runProgram("SDL_VIDEODRIVER=no-such-driver",
                        "--headless --seconds 0.1 --scene Shot --assets '" + assets.root.string() +
                            "' --screenshot '" + shot.string() + "'");
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("sprites/shot.png"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
