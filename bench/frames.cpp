// A strip of pictures as `spellward --headless --frames DIR --every 1` writes it: the real
// headless run of level 1 at 1280×720, every frame drawn off-screen and written as a PNG
// into a scratch folder. The figure is frames written a second (frames_per_s); each
// iteration is one run of 120 frames, the scene's load included.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 120;

// A scratch folder, removed with the pictures in it.
class Scratch {
 public:
  Scratch() {
    std::string t = (fs::temp_directory_path() / "spellward-bench-frames-XXXXXX").string();
    if (!mkdtemp(t.data())) throw std::runtime_error("no scratch folder");
    path_ = t;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_FramesEveryFrame(benchmark::State& state) {
  eng::LogCapture quiet;
  Scratch out;
  app::Options o;
  o.headless = true;
  o.scene = "PlayScene";
  o.level = 1;
  o.seconds = kFrames / static_cast<double>(app::kHeadlessFramesPerSecond);
  o.windowSize = app::ScreenSize{1280, 720};
  o.framesDir = out.path().string();
  o.every = 1;
  long long written = 0;
  for (auto _ : state) {
    eng::GlobalState::resetAll();
    written += app::runHeadless(o, SPELLWARD_SOURCE_ASSETS).frames;
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(written), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FramesEveryFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
