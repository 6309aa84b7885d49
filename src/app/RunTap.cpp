/*
 * Records, replays or traces a run by sitting between the engine and its input. RunTap::open
 * checks the options, opens the files, takes a replay's starting values into the options and
 * routes the debug log. During the run, input() chooses the input source, begin() starts a
 * recording, and frameStarts(), pressButtons() and frameDone() handle each frame. finish() stores
 * the final hash and closes the recording and the trace, after which verdict() gives the exit
 * code. The first divergence from a replay is kept in divergence_, which over() and verdict() both
 * read.
 */
#include "app/RunTap.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

#include "app/DataHash.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "engine/core/StateHash.h"
#include "engine/input/ControlBridge.h"
#include "engine/input/Input.h"
#include "game/flow/GameManager.h"

namespace app {

namespace fs = std::filesystem;

// Recordings and replays compare runs by this value, so hashing one more field, or one fewer,
// makes earlier recordings diverge.
std::uint64_t gameStateHash(eng::Engine& engine) {
  eng::Scene* scene = engine.scene();
  if (!scene) {
    eng::StateHasher h;
    // With no scene loaded, the name of the scene about to start is the only thing hashed.
    h.text(engine.services().pendingScene);
    return h.value();
  }
  game::GameManager* gm = game::GameManager::find(*scene);
  // The visitor is handed this local copy, not the engine's own string.
  std::string pending = engine.services().pendingScene;
  return eng::hashState(*scene, engine.services().random, [&](eng::FieldVisitor& v) {
    v.field("pendingScene", pending);
    if (gm) gm->stateFields(v);
  });
}

namespace {

// Written into each recording and compared when one is replayed, so a recording is accepted only
// by a program of the same version.
std::string programName() { return std::string("spellward ") + SPELLWARD_VERSION; }

// Where a file the command line names is opened. The browser build's headless runs under node
// see the machine's files at /host (web/node-files.js), already in the folder node started in
// for relative names; absolute names go beneath it. Everywhere else, the name itself.
std::string opened(const std::string& file) {
#ifdef __EMSCRIPTEN__
  std::error_code ec;
  // "/tmp/a.txt" becomes "/host/tmp/a.txt" when that folder exists. The error_code overload keeps
  // a failed lookup from throwing.
  if (!file.empty() && file[0] == '/' && fs::is_directory("/host", ec)) return "/host" + file;
#endif
  return file;
}

// How the run was played, for the recording's remark line.
std::string remark(const Options& o) {
  std::string r = o.headless ? "recorded headless" : "recorded in a window";
  if (o.autoplay) {
    char buf[96];
    std::snprintf(buf, sizeof buf, ", the built-in player at skill %.2f up to level %d", o.skill,
                  o.lastLevel);
    r += buf;
  }
  return r;
}

}  // namespace

void RunTap::Replaying::poll(eng::InputFrame& next) {
  // Live input, if there is any, is still polled, but into a frame that is thrown away, so only
  // recorded input reaches `next`.
  if (live) {
    eng::InputFrame dropped;
    live->poll(dropped);
  }
  replay->poll(next);
}

// Returns null after writing the reason to `err` and setting `exitCode`; on success `exitCode` is
// left alone. For a replay it also overwrites the seed, scene, level and window size in `o`, so
// the caller must set up the run from `o` afterwards.
std::unique_ptr<RunTap> RunTap::open(Options& o, const fs::path& assets, std::ostream& err,
                                     int& exitCode) {
  std::unique_ptr<RunTap> tap(new RunTap);
  auto usage = [&](const std::string& why) -> std::unique_ptr<RunTap> {
    err << "spellward: " << why << "\nTry 'spellward --help'.\n";
    exitCode = kExitUsage;
    return nullptr;
  };
  auto refused = [&](const std::string& why) -> std::unique_ptr<RunTap> {
    err << "spellward: replay " << why << "\n";
    exitCode = kExitError;
    return nullptr;
  };
#ifdef __EMSCRIPTEN__
  // The page keeps running after the program's start returns, and writes no files.
  if (!o.headless) {
    // Its debug log can go to the page's console: --log -.
    if (!o.record.empty() || !o.replay.empty() || !o.trace.empty() || (o.log && *o.log != "-"))
      return usage(
          "--record, --replay, --trace and --log FILE go with --headless in the browser build");
    tap->options_ = o;
    return tap;
  }
#endif
  // The places written to, tried before the run: a long run should not end in "cannot write".
  for (const auto& [name, file] :
       {std::pair{"--record", &o.record}, std::pair{"--trace", &o.trace}})
    if (!file->empty())
      if (std::string why = eng::checkWritable(opened(*file)); !why.empty())
        return usage(std::string(name) + ": " + why);

  if (!o.replay.empty()) {
    std::ifstream in(opened(o.replay), std::ios::binary);
    // A file that cannot be opened is a usage error (exit 2), while one that is read but does not
    // fit this program or its data is refused (exit 1).
    if (!in) return usage("--replay: cannot read " + o.replay);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::ReplayRead read = eng::parseReplay(text, o.replay);
    if (!read.replay) return refused(read.error);
    const eng::ReplayHeader& h = read.replay->header;
    if (h.program != programName())
      return refused(o.replay + ":" + std::to_string(eng::Replay::kProgramLine) + ": recorded by " +
                     h.program + "; this is " + programName());
    const std::string data = eng::hashHex(runDataHash(assets));
    if (h.data != data)
      return refused(o.replay + ":" + std::to_string(eng::Replay::kDataLine) +
                     ": recorded on other data (" + h.data + "; the data here is " + data +
                     "): another build's assets or generated art");
    o.seed = h.seed;
    o.scene = h.scene;
    o.level = h.level;
    o.windowSize = ScreenSize{h.screenWidth, h.screenHeight};
    tap->replayFile_ = o.replay;
    tap->replay_ = std::move(*read.replay);
    // Built on the replay held by the tap, so the move above has to come first; the local `read`
    // is gone after this block.
    tap->replayInput_ = std::make_unique<eng::ReplayInput>(*tap->replay_);
    tap->replaying_.replay = tap->replayInput_.get();
  }

  if (!o.record.empty()) {
    if (!tap->recordFile_.open(opened(o.record)))
      return usage("--record: " + tap->recordFile_.error());
    // Writes into recordFile_'s stream, so that file has to stay open until the recorder has
    // finished.
    tap->recorder_ = std::make_unique<eng::ReplayRecorder>(tap->recordFile_.stream());
    tap->header_.program = programName();
    tap->header_.data = eng::hashHex(runDataHash(assets));
    tap->header_.seed = o.seed;
    tap->header_.scene = o.scene;
    tap->header_.level = o.level;
  }
  if (!o.trace.empty()) {
    if (!tap->traceFile_.open(opened(o.trace))) return usage("--trace: " + tap->traceFile_.error());
    tap->trace_ = std::make_unique<Trace>(tap->traceFile_.stream());
  }

  // The debug log: to the file or standard error asked for; unasked, headless runs show it on
  // standard error and windowed ones nowhere. The trace gets it either way.
  if (o.log && *o.log != "-") {
    tap->logFile_ = std::fopen(opened(*o.log).c_str(), "w");
    if (!tap->logFile_) return usage("--log: cannot write " + *o.log);
    eng::Log::toStream(tap->logFile_);
  } else if (!o.log && !o.headless) {
    eng::Log::discard();
  } else {
    eng::Log::toStream(nullptr);
  }
  // Set only once the log has been redirected: a tap dropped by an earlier return must not reset a
  // log it never changed.
  tap->ownsLog_ = true;
  if (Trace* trace = tap->trace_.get())
    eng::Log::setListener([trace](std::string_view line) { trace->log(line); });
  tap->options_ = o;
  return tap;
}

RunTap::~RunTap() {
  if (!ownsLog_) return;
  // The listener holds a bare pointer to trace_, so it is removed here, before the members are
  // destroyed. The stream is reset before fclose, so no log line can go to a closed file.
  eng::Log::setListener({});
  eng::Log::toStream(nullptr);
  if (logFile_) std::fclose(logFile_);
}

// The result may point into this tap, which then has to outlive its use. Without a replay or a
// recording, `live` comes back unchanged, null included.
eng::InputBackend* RunTap::input(eng::InputBackend* live) {
  if (replay_) {
    replaying_.live = live;
    return &replaying_;
  }
  if (recorder_) {
    recorder_->setSource(live);
    return recorder_.get();
  }
  return live;
}

void RunTap::begin(eng::Engine& engine) {
  if (!recorder_) return;
  // The screen size is taken from the engine, while open() has already filled in the rest of the
  // header.
  header_.screenWidth = engine.services().screenWidth;
  header_.screenHeight = engine.services().screenHeight;
  recorder_->start(header_, remark(options_));
}

std::optional<ScreenSize> RunTap::screen() const {
  if (!replayInput_) return std::nullopt;
  const eng::ReplayEvent::Screen s = replayInput_->screen();
  return ScreenSize{s.width, s.height};
}

float RunTap::frameStarts(eng::Engine& engine, float liveDt) {
  // The number of the frame about to run: after 41 finished frames it is 42.
  const long long frame = engine.framesRun() + 1;
  eng::Services& services = engine.services();
  float dt = liveDt;
  // Comes before the recorder and the trace. The recorded frame time replaces `liveDt`, and the
  // recorded screen size is in place before the frame runs.
  if (replayInput_) {
    replayInput_->frameStarts(frame);
    dt = replayInput_->frameTime();
    services.screenWidth = replayInput_->screen().width;
    services.screenHeight = replayInput_->screen().height;
  }
  if (recorder_) recorder_->frameStarts(frame, dt, services.screenWidth, services.screenHeight);
  if (trace_) trace_->frameStarts(frame);
  return dt;
}

void RunTap::pressButtons(eng::Scene& scene, const eng::Input& input, eng::ControlBridge* bridge) {
  // A replay presses the recorded buttons itself and skips the bridge, so live keys and pads
  // cannot add presses.
  if (replayInput_) {
    replayInput_->pressButtons(scene);
    return;
  }
  if (!bridge) return;
  pressed_.clear();
  bridge->update(scene, input, &pressed_);
  if (recorder_) recorder_->controls(pressed_);
}

void RunTap::frameDone(eng::Engine& engine) {
  if (trace_) trace_->frameDone(engine);
  // The state is hashed only on frames where a check is due. The replay does the same below, and
  // stops checking after the first divergence so that its message is kept.
  if (recorder_ && recorder_->checkDue()) recorder_->check(gameStateHash(engine));
  if (replayInput_ && divergence_.empty())
    if (auto recorded = replayInput_->check()) {
      const std::uint64_t now = gameStateHash(engine);
      if (now != *recorded)
        divergence_ = replayFile_ + ":" + std::to_string(replayInput_->checkLine()) +
                      ": the game went another way: after frame " +
                      std::to_string(engine.framesRun()) + " the state hash is " +
                      eng::hashHex(now) + ", the recording's " + eng::hashHex(*recorded);
    }
}

bool RunTap::over(const eng::Engine& engine) const {
  // Applies to replays only; any other run gets false here and must end by other means.
  return replay_ && (engine.framesRun() >= replay_->frames || !divergence_.empty());
}

void RunTap::finish(eng::Engine& engine, RunSummary& summary) {
  const std::uint64_t hash = gameStateHash(engine);
  summary.hash = hash;
  // Must precede the close below, since the recorder writes through recordFile_.
  if (recorder_) recorder_->finish(engine.framesRun(), hash);
  // A file cut short by a full disk is told after the summary (exit 1), never taken as whole.
  auto failed = [&](const std::string& why) {
    // Keeps the first failure only, in the order recording, trace, log.
    if (!why.empty() && summary.writeError.empty()) summary.writeError = why;
  };
  if (recorder_) failed(recordFile_.close());
  if (trace_) failed(traceFile_.close());
  if (logFile_ && (std::fflush(logFile_) != 0 || std::ferror(logFile_)))
    failed("cannot write " + *options_.log + ": " + std::strerror(errno));
  if (replay_ && divergence_.empty()) {
    // The frame count is compared first, because a final hash only means something after the same
    // number of frames. A run stopped at 120 of 300 frames is reported as cut short, not as having
    // gone another way.
    if (engine.framesRun() != replay_->frames)
      divergence_ = replayFile_ + ":" + std::to_string(replay_->endLine) + ": the replay ran " +
                    std::to_string(engine.framesRun()) + " of its " +
                    std::to_string(replay_->frames) + " frames";
    else if (hash != replay_->hash)
      divergence_ = replayFile_ + ":" + std::to_string(replay_->endLine) +
                    ": the game went another way: it ends in the state hash " + eng::hashHex(hash) +
                    ", the recording's " + eng::hashHex(replay_->hash);
  }
}

// Call it after finish(), which adds the checks of the replay's length and final hash.
int RunTap::verdict(std::ostream& err) const {
  if (divergence_.empty()) return kExitOk;
  err << "spellward: replay " << divergence_ << "\n";
  return kExitError;
}

}  // namespace app
