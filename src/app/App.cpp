/*
 * Turns a command line into one run of the game and an exit code. Options, the assets folder,
 * output paths and the tap are settled first, and a refusal there returns before any engine
 * exists. A status probe is then chosen, wrapped by the built-in player's when autoplay is on, and
 * handed to the headless or windowed loop. The summary that comes back, the player's results and
 * the tap's verdict decide what is printed and returned.
 */
#include "app/App.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <system_error>

#include "app/BrowserRun.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/RunTap.h"
#include "app/SoakWatch.h"
#include "app/Window.h"
#include "app/WindowRun.h"
#include "engine/app/Engine.h"
#include "engine/assets/DataError.h"
#include "engine/core/OutputFile.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/Prankster.h"
#include "game/flow/GameManager.h"

namespace app {

namespace {

namespace fs = std::filesystem;

int usageError(std::ostream& err, const std::string& why) {
  err << "spellward: " << why << "\n"
      << "Try 'spellward --help'.\n";
  return kExitUsage;
}

// What the game says of a run: the level being played in a scene with a round controller,
// and whether it stands lost.
RunStatus gameStatus(eng::Engine& engine) {
  // Without a scene or a controller this default status goes back unchanged.
  RunStatus s;
  eng::Scene* scene = engine.scene();
  game::GameManager* gm = scene ? game::GameManager::find(*scene) : nullptr;
  if (!gm) return s;
  s.level = game::GameState::of(*scene).gameLevel;
  if (gm->defeated()) s.outcome = "defeat";
  return s;
}

// `player` is null unless autoplay is on. It is set before the loop starts, so the first frame
// already has it.
RunSummary runWindowed(const Options& o, const fs::path& assets, std::ostream& err,
                       const StatusProbe& probe, eng::InputBackend* player, RunTap* tap) {
  WindowRun window(o, assets, err, tap);
  window.setPlayer(player);
  return window.run(probe);
}

game::AutoplaySettings autoplaySettings(const Options& o) {
  game::AutoplaySettings s;
  s.skill = o.skill;
  s.seed = o.seed;
  s.lastLevel = o.lastLevel;
  s.keepGoing = o.soak;
  return s;
}

// The built-in player's view after every frame (and the prankster's, in a soak, with the
// watch's line each minute), its line for each level as it ends, and the run over once it is
// done.
StatusProbe autoplayProbe(game::Autoplayer& player, game::Prankster* prankster, SoakWatch* soak,
                          const StatusProbe& inner, std::ostream& out) {
  // `inner` is copied into the closure, but the player, prankster, watch and stream are held by
  // reference or pointer, so they must outlive the returned probe.
  return [&player, prankster, soak, inner, &out](eng::Engine& engine) {
    // Only results added by this look are printed: with 3 before and 5 after, those at index 3 and
    // 4.
    const std::size_t before = player.report().results().size();
    if (eng::Scene* scene = engine.scene()) player.look(*scene);
    // The prankster is given the view the player has just made, so the player must look first.
    if (prankster && player.view()) prankster->look(*player.view());
    const auto& results = player.report().results();
    for (std::size_t i = before; i < results.size(); ++i)
      out << game::PlayReport::line(results[i]) << "\n";
    RunStatus s = inner(engine);
    // The level and outcome stay as the inner probe gave them; only the end of the run is the
    // player's to decide.
    s.over = player.done();
    if (soak)
      soak->frameDone(engine.scene(),
                      static_cast<double>(engine.framesRun()) / kHeadlessFramesPerSecond, s.level);
    return s;
  };
}

// What the soak came to, from the player's results and the prankster's presses.
SoakFigures soakFigures(const game::Autoplayer& player, const game::Prankster& prankster,
                        const SoakWatch& watch, const RunSummary& s) {
  SoakFigures f;
  f.seconds = s.simulatedSeconds;
  for (const game::LevelResult& r : player.report().results()) {
    ++f.levels;
    // Each comparison adds 0 or 1. A level closed as "unfinished" counts in `levels` alone, so the
    // three outcomes may add up to less.
    f.cleared += r.outcome == "cleared";
    f.lost += r.outcome == "lost";
    f.stuck += r.outcome == "stuck";
  }
  f.presses = prankster.presses();
  f.rssFirstKb = watch.rssFirstKb();
  f.rssEndKb = s.residentKb;
  f.peakObjects = watch.peakObjects();
  return f;
}

// "autoplay: skill=0.50 seed=1 levels=10 cleared=9 lost=1 retries=3 time=1204.5s"
std::string autoplaySummary(game::Autoplayer& player) {
  int cleared = 0, lost = 0, retries = 0;
  double seconds = 0;
  for (const game::LevelResult& r : player.report().results()) {
    cleared += r.outcome == "cleared";
    lost += r.outcome == "lost";
    retries += r.retries;
    seconds += r.seconds;
  }
  char buf[200];
  // snprintf cuts the line at 199 characters rather than run past the buffer.
  std::snprintf(buf, sizeof buf,
                "autoplay: skill=%.2f seed=%llu levels=%zu cleared=%d lost=%d retries=%d "
                "time=%.1fs",
                player.settings().skill, static_cast<unsigned long long>(player.settings().seed),
                player.report().results().size(), cleared, lost, retries, seconds);
  return buf;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const StatusProbe& probe) {
  ParsedOptions parsed = parseOptions(args);
  switch (parsed.action) {
    case ParsedOptions::Action::Help:
      out << usage();
      return kExitOk;
    case ParsedOptions::Action::Version:
      out << "spellward " << SPELLWARD_VERSION << "\n";
      return kExitOk;
    case ParsedOptions::Action::UsageError:
      return usageError(err, parsed.error);
    case ParsedOptions::Action::Run:
      break;
  }
  // A reference, not a copy: a replay's seed, scene and level must be in place before the autoplay
  // settings are read from it.
  Options& o = parsed.options;
  fs::path assets = o.assets.empty() ? defaultAssetsDir() : fs::path(o.assets);
  std::error_code ec;
  // With the error code given, a path that cannot be examined counts as no folder instead of
  // throwing.
  if (!fs::is_directory(assets, ec))
    return usageError(err, "--assets: no such folder: " + assets.string());
  // Refused before the run rather than after it: a long run should not end in "cannot write".
  if (std::string why = o.screenshot.empty() ? "" : eng::checkWritable(o.screenshot); !why.empty())
    return usageError(err, "--screenshot: " + why);
  if (std::string why = o.framesDir.empty() ? "" : eng::checkWritableFolder(o.framesDir);
      !why.empty())
    return usageError(err, "--frames: " + why);
  // Recording, replaying, the trace and the log; a replay sets the seed, scene and level.
  int tapRefused = kExitOk;
  std::unique_ptr<RunTap> tap = RunTap::open(o, assets, err, tapRefused);
  // No tap means the run stops here with the code left in `tapRefused`; past this point `tap` is
  // never null.
  if (!tap) return tapRefused;
  // Either branch yields a new StatusProbe, which the reference keeps alive until the function
  // returns.
  const StatusProbe& report = probe ? probe : gameStatus;

  try {
#ifdef __EMSCRIPTEN__
    if (!o.headless) {
      runInBrowser(o, assets, out, err,
                   o.autoplay ? std::optional(autoplaySettings(o)) : std::nullopt);
      return kExitOk;  // the page runs the game from here on
    }
#endif
    // The prankster is built on the player, so it is declared after it and destroyed before it. It
    // and the watch are filled only in a soak with autoplay.
    std::optional<game::Autoplayer> player;
    std::optional<game::Prankster> prankster;
    std::optional<SoakWatch> soak;
    StatusProbe probed = report;
    if (o.autoplay) {
      player.emplace(autoplaySettings(o));
      if (o.soak) {
        prankster.emplace(o.seed, *player);
        soak.emplace(out);
      }
      probed = autoplayProbe(*player, prankster ? &*prankster : nullptr, soak ? &*soak : nullptr,
                             report, out);
    }
    eng::InputBackend* input = nullptr;
    if (player) input = &*player;
    // The later assignment wins: in a soak the run's input comes from the prankster, not directly
    // from the player.
    if (prankster) input = &*prankster;
    RunSummary s = o.headless ? runHeadless(o, assets, probed, input, tap.get())
                              : runWindowed(o, assets, err, probed, input, tap.get());
    if (player) {
      // Closing comes before the results are read, for the summary and the soak alike. The probe
      // prints only what a look adds, so a level closed here still needs its line.
      player->report().close("unfinished");
      const auto& results = player->report().results();
      if (!results.empty() && results.back().outcome == "unfinished")
        out << game::PlayReport::line(results.back()) << "\n";
      out << autoplaySummary(*player) << "\n";
    }
    std::string soakFailure;
    if (soak) {
      // The watch exists only together with the player and prankster, so both can be dereferenced.
      const SoakFigures figures = soakFigures(*player, *prankster, *soak, s);
      out << figures.pressesLine() << "\n" << figures.verdict() << "\n";
      soakFailure = figures.failure();
    }
    out << formatSummary(s) << "\n";
    if (o.bench) out << formatBench(s) << "\n";
    // A soak failure decides the code by itself, and the tap's verdict is then not asked for. A
    // write error below turns even a good verdict into kExitError.
    const int verdict = soakFailure.empty() ? tap->verdict(err) : kExitError;
    if (s.writeError.empty()) return verdict;
    err << "spellward: " << s.writeError << "\n";
    return kExitError;
  } catch (const Window::NoDisplay& e) {
    err << "spellward: no display (" << e.what()
        << "). Run with --headless, or under a virtual display such as xvfb-run.\n";
    return kExitUsage;
  } catch (const eng::DataError& e) {
    // Handlers are tried in order, so the specific types stand before std::exception. This one and
    // the next fall through to kExitError.
    err << "spellward: bad data in " << assets.string() << ": " << e.what() << "\n";
  } catch (const std::exception& e) {
    err << "spellward: the run failed: " << e.what() << "\n";
  }
  return kExitError;
}

}  // namespace app
