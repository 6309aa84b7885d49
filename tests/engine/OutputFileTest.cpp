// Files the program writes: every write checked to its close (a full disk is an error naming
// the file, after the run's summary), the places a run will write to tried before it starts,
// and the pictures of a --frames strip drawn as a fresh renderer would draw them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/OutputFile.h"
#include "support/TempFolder.h"

namespace {

using test::slurp;

namespace fs = std::filesystem;

struct Result {
  int code = -1;
  std::string out, err;
};

// The real program, headless, with its output kept.
Result runBinary(const std::string& args) {
  test::TempFolder io("output-run");
  const std::string cmd = "'" SPELLWARD_BINARY "' " + args + " </dev/null >'" +
                          (io.path() / "out").string() + "' 2>'" + (io.path() / "err").string() +
                          "'";
  const int status = std::system(cmd.c_str());
  Result r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = slurp(io.path() / "out");
  r.err = slurp(io.path() / "err");
  return r;
}

struct TinyAssets : test::TempFolder {
  TinyAssets() : test::TempFolder("output-assets") {
    write("layers.json", R"({"layers": {"0": "Default"}, "off": []})");
    write("scenes/Tiny.json", R"({"name": "Tiny", "objects": [{"name": "Rock"}]})");
  }
  std::string run(const std::string& more) const {
    return "--headless --seconds 0.1 --scene Tiny --windowed 64x36 --assets '" + path().string() +
           "' " + more;
  }
};

TEST(OutputFile, AFullDiskIsAnErrorNamingTheFileAndAWholeFileIsWritten) {
  test::TempFolder dir("output");
  // Larger than the file's buffer, so the bytes reach the disk before the close too.
  const std::string bytes(200000, 'x');
  const std::string full = "cannot write /dev/full: No space left on device";
  try {
    eng::writeFile("/dev/full", bytes);
    ADD_FAILURE() << "a write to a full disk passed";
  } catch (const eng::WriteError& e) {
    EXPECT_EQ(std::string(e.what()), full);
  }
  for (const std::size_t size : {std::size_t{10}, bytes.size()}) {
    eng::OutputFile streamed;
    ASSERT_TRUE(streamed.open("/dev/full"));
    streamed.stream() << bytes.substr(0, size);
    EXPECT_EQ(streamed.close(), full) << size << " bytes";
    EXPECT_FALSE(streamed.stream().good());
  }

  eng::OutputFile none;
  EXPECT_FALSE(none.open(dir.path() / "no/such/folder/x"));
  EXPECT_NE(none.error().find("No such file or directory"), std::string::npos) << none.error();

  eng::writeFile(dir.path() / "whole.bin", bytes);
  EXPECT_EQ(slurp(dir.path() / "whole.bin"), bytes);
  eng::OutputFile lines;
  ASSERT_TRUE(lines.open(dir.path() / "lines.txt"));
  for (int i = 0; i < 20000; ++i) lines.stream() << i << "\n";
  EXPECT_EQ(lines.close(), "");
  EXPECT_EQ(slurp(dir.path() / "lines.txt").size(), 108890u);
}

TEST(OutputFile, PlacesThatCannotBeWrittenAreFoundBeforeAnythingIsWritten) {
  test::TempFolder dir("output");
  dir.write("kept.txt", "the user's");
  dir.write("a-file", "");
  struct Case {
    fs::path path;
    std::string why;  // empty: writable
  };
  const Case files[] = {
      {dir.path() / "new.png", ""},
      {dir.path() / "kept.txt", ""},
      {"/dev/full", ""},  // it opens; that it is full shows only as it is written
      {dir.path(), "cannot write " + dir.path().string() + ": it is a folder"},
      {dir.path() / "missing/shot.png", "no such folder: " + (dir.path() / "missing").string()},
      {"/proc/spellward-shot.png", "cannot write /proc/spellward-shot.png: "},
  };
  for (const Case& c : files) {
    SCOPED_TRACE(c.path.string());
    const std::string why = eng::checkWritable(c.path);
    if (c.why.empty())
      EXPECT_EQ(why, "");
    else
      EXPECT_EQ(why.substr(0, c.why.size()), c.why);
  }
  EXPECT_FALSE(fs::exists(dir.path() / "new.png")) << "the try leaves nothing behind";
  EXPECT_EQ(slurp(dir.path() / "kept.txt"), "the user's");

  const Case folders[] = {
      {dir.path(), ""},
      {dir.path() / "made", ""},
      {dir.path() / "a-file", "not a folder: "},
      {dir.path() / "missing/frames", "no such folder: "},
      {"/proc/sys", "cannot write into the folder /proc/sys: "},
  };
  for (const Case& c : folders) {
    SCOPED_TRACE(c.path.string());
    const std::string why = eng::checkWritableFolder(c.path);
    if (c.why.empty())
      EXPECT_EQ(why, "");
    else
      EXPECT_EQ(why.substr(0, c.why.size()), c.why);
  }
  EXPECT_TRUE(fs::is_directory(dir.path() / "made"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "made"), fs::directory_iterator()), 0)
      << "the try leaves nothing behind";
}

TEST(OutputFileRun, AnUnwritablePlaceIsRefusedBeforeTheRun) {
  TinyAssets assets;
  test::TempFolder out("output-places");
  out.write("a-file", "");
  const std::pair<std::string, std::string> refused[] = {
      {"--screenshot '" + out.path().string() + "'", "it is a folder"},
      {"--screenshot '" + (out.path() / "missing/x.png").string() + "'", "no such folder"},
      {"--screenshot /proc/spellward-shot.png", "cannot write /proc/spellward-shot.png"},
      {"--frames '" + (out.path() / "a-file").string() + "'", "not a folder"},
      {"--frames '" + (out.path() / "missing/frames").string() + "'", "no such folder"},
      {"--frames /proc/sys", "cannot write into the folder /proc/sys"},
  };
  for (const auto& [args, why] : refused) {
    SCOPED_TRACE(args);
    const Result r = runBinary(assets.run(args));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("summary:"), std::string::npos) << "refused before the run";
  }
  // A frames folder whose parent is there is made.
  const Result made = runBinary(assets.run("--frames '" + (out.path() / "strip").string() + "'"));
  EXPECT_EQ(made.code, 0) << made.err;
  EXPECT_TRUE(fs::exists(out.path() / "strip/frame_000006.png"));
}

TEST(OutputFileRun, AFullDiskEndsTheRunWithExitOneAfterItsSummary) {
  TinyAssets assets;
  test::TempFolder frames("output-frames");
  // The strip's third picture lands on a full disk.
  fs::create_symlink("/dev/full", frames.path() / "frame_000003.png");
  struct Case {
    std::string args, file;
  };
  const Case cases[] = {
      {"--screenshot /dev/full", "/dev/full"},
      {"--frames '" + frames.path().string() + "'", (frames.path() / "frame_000003.png").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = runBinary(assets.run(c.args));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.rfind("summary: scene=Tiny", 0), 0u) << r.out;
    EXPECT_NE(r.err.find("spellward: cannot write " + c.file + ": No space left on device\n"),
              std::string::npos)
        << r.err;
  }
  // The pictures before it were written whole; none is written after it.
  EXPECT_EQ(slurp(frames.path() / "frame_000002.png").substr(1, 3), "PNG");
  EXPECT_FALSE(fs::exists(frames.path() / "frame_000004.png"));
}

// The largest difference of any channel of any pixel between two PNG files of one size.
int largestDifference(const fs::path& a, const fs::path& b) {
  auto load = [](const fs::path& p) {
    SDL_Surface* loaded = IMG_Load(p.string().c_str());
    SDL_Surface* argb =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    return argb;
  };
  SDL_Surface* pa = load(a);
  SDL_Surface* pb = load(b);
  int largest = -1;
  if (pa && pb && pa->w == pb->w && pa->h == pb->h) {
    largest = 0;
    for (int y = 0; y < pa->h; ++y)
      for (int x = 0; x < pa->w * 4; ++x) {
        const int va = static_cast<const Uint8*>(pa->pixels)[y * pa->pitch + x];
        const int vb = static_cast<const Uint8*>(pb->pixels)[y * pb->pitch + x];
        largest = std::max(largest, std::abs(va - vb));
      }
  }
  SDL_FreeSurface(pa);
  SDL_FreeSurface(pb);
  return largest;
}

TEST(OutputFileRun, AFramesStripDrawsItsLastPictureAsTheRunsScreenshot) {
  // The hero falls to the field as the level starts. The strip's one renderer has drawn every
  // frame before the last; a screenshot's run draws only that one. They may differ by the
  // rounding of a level of colour (a frame drawn again comes from a ready scaled copy), never
  // by what is shown.
  test::TempFolder out("output-strip");
  const std::string common =
      "--headless --scene PlayScene --level 1 --seconds 1 --windowed 320x180 ";
  const Result strip = runBinary(common + "--frames '" + (out.path() / "f").string() + "'");
  const Result shot =
      runBinary(common + "--screenshot '" + (out.path() / "shot.png").string() + "'");
  ASSERT_EQ(strip.code, 0) << strip.err;
  ASSERT_EQ(shot.code, 0) << shot.err;
  const int last = largestDifference(out.path() / "f/frame_000060.png", out.path() / "shot.png");
  EXPECT_GE(last, 0) << "both pictures read, of one size";
  EXPECT_LE(last, 1);
  EXPECT_GT(largestDifference(out.path() / "f/frame_000001.png", out.path() / "shot.png"), 100);
}

}  // namespace
