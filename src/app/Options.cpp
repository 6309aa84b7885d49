/*
 * Turns the argument list into an Options value, or into a usage error carrying one message.
 * parseOptions walks the arguments once from left to right, passing numbers and sizes to small
 * parsers that reject malformed text instead of throwing, and the first failure ends the parse.
 * Rules that concern several options are checked after the walk, so the order in which they are
 * typed does not matter. Local flags remember whether certain options were really typed, because a
 * value equal to its default cannot tell. The help text is a literal of its own, apart from the
 * parser's constants.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace app {

namespace {

// Longest headless run accepted, so that the frame count stays well inside its type.
constexpr double kMaxSeconds = 1.0e6;

// A plain decimal number, "2", "0.25", "1e3": read by strtod, but only in the form that
// std::from_chars would take (no sign but '-', no spaces, no hexadecimal), since not every
// standard library has from_chars for floating point (the browser build's has not).
std::optional<double> parseSeconds(const std::string& s) {
  // The character filter shuts out forms strtod would accept: leading spaces, "inf", "nan" and
  // hexadecimal such as "0x10". A plus sign has to pass it for exponents like "1e+3", so a leading
  // one is refused separately.
  if (s.empty() || s.find_first_not_of("0123456789.eE+-") != std::string::npos || s[0] == '+')
    return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so `end` must have reached the end of the
  // text: "1e" stops after the 1 and is refused. "1e999" overflows to infinity and fails isfinite.
  // Zero and exactly 1000000 are accepted.
  if (end != s.c_str() + s.size() || !std::isfinite(v) || v < 0 || v > kMaxSeconds)
    return std::nullopt;
  return v;
}

// Covers the whole unsigned 64-bit range. from_chars takes no minus sign for an unsigned type, so
// "-1" is refused rather than wrapped to a huge seed, and 18446744073709551616 is reported as out
// of range.
std::optional<std::uint64_t> parseSeed(const std::string& s) {
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // "12abc" reads as 12 without an error code; only the comparison of `end` with the end of the
  // text reveals the leftover letters.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// A whole number from `lo` to `hi`, or nullopt.
std::optional<int> parseInt(std::string_view s, int lo, int hi) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Both bounds are themselves accepted: with 1 and 9999, "9999" gives 9999, while "10000", "0"
  // and "12x" give nullopt.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi)
    return std::nullopt;
  return v;
}

// Returns -1 for text that is not a whole number or does not fit an int. That lies below
// kMinWindowSide, so the range test in parseWindowSize rejects failures too and needs no separate
// check.
int parseSide(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return -1;
  return v;
}

// "1280x720"; each side within the accepted range.
std::optional<ScreenSize> parseWindowSize(std::string_view s) {
  auto x = s.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  // For "1280x720" the x is at index 4, giving "1280" and "720". "1280x" leaves an empty second
  // half and "1280x720x2" leaves "720x2"; both make parseSide return -1.
  ScreenSize size{parseSide(s.substr(0, x)), parseSide(s.substr(x + 1))};
  for (int side : {size.width, size.height})
    if (side < kMinWindowSide || side > kMaxWindowSide) return std::nullopt;
  return size;
}

// Starts from a fresh ParsedOptions, so whatever had been parsed before the error is dropped and
// `options` holds its defaults.
ParsedOptions fail(std::string why) {
  ParsedOptions p;
  p.action = ParsedOptions::Action::UsageError;
  p.error = std::move(why);
  return p;
}

}  // namespace

// Repeating an option is allowed: the last value wins. The result's action stays Run unless help,
// the version or an error replaces it.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  Options& o = out.options;
  // These are kept for options whose Options field has a default, where typing "--seed 1" looks
  // the same as typing nothing. Level, seconds and window size are optionals and show by
  // themselves whether they were given.
  bool everyGiven = false, sceneGiven = false, skillGiven = false, seedGiven = false,
       lastLevelGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;  // "--seed=3"
    // rfind with position 0 tests for the "--" prefix. The split is at the first '=', so a value
    // may contain more of them. "--seed=" yields an empty value rather than a missing one, and so
    // does not reach for the next argument.
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    // Taking the value from the next argument advances `i`, so the loop does not read it again as
    // an option; each branch must therefore call this just once. The next argument is taken as it
    // stands, even with a leading dash, which is what lets "--log -" work.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // Points straight into `out.options`, so setting the flag below needs no branch per option. A
    // new plain switch only needs a line here.
    bool* flag = name == "--headless"     ? &o.headless
                 : name == "--mute"       ? &o.mute
                 : name == "--bench"      ? &o.bench
                 : name == "--fullscreen" ? &o.fullscreen
                 : name == "--autoplay"   ? &o.autoplay
                 : name == "--soak"       ? &o.soak
                                          : nullptr;
    bool exits = name == "--help" || name == "-h" || name == "--version";
    // Without this test "--mute=no" would switch the sound off, since the flag branch never looks
    // at the value.
    if ((flag || exits) && inlineValue) return fail(name + " takes no value");

    // Returns at once: arguments after --help or --version are not looked at and the combination
    // checks are skipped, but an error in an earlier argument has already been reported.
    if (exits) {
      out.action =
          name == "--version" ? ParsedOptions::Action::Version : ParsedOptions::Action::Help;
      return out;
    } else if (flag) {
      *flag = true;
    } else if (name == "--seconds") {
      auto v = value();
      // A missing value and a malformed one both end up as nullopt and share one message. The
      // other numeric options follow the same pattern.
      auto s = v ? parseSeconds(*v) : std::nullopt;
      if (!s) return fail("--seconds needs a number of seconds from 0 to 1000000");
      o.seconds = s;
    } else if (name == "--skill") {
      auto v = value();
      auto s = v ? parseSeconds(*v) : std::nullopt;
      // parseSeconds already guarantees a finite number that is not negative, so only the upper
      // bound is left to test.
      if (!s || *s > 1) return fail("--skill needs a number from 0 to 1");
      o.skill = *s;
      skillGiven = true;
    } else if (name == "--last-level") {
      auto v = value();
      auto n = v ? parseInt(*v, kMinLevel, kMaxLevel) : std::nullopt;
      if (!n)
        return fail("--last-level needs a level number from " + std::to_string(kMinLevel) + " to " +
                    std::to_string(kMaxLevel));
      o.lastLevel = *n;
      // Sets skillGiven as well, so the one check after the loop makes both options require
      // --autoplay. lastLevelGiven is separate because --soak refuses a last level yet accepts a
      // skill.
      skillGiven = lastLevelGiven = true;
    } else if (name == "--seed") {
      auto v = value();
      auto s = v ? parseSeed(*v) : std::nullopt;
      if (!s) return fail("--seed needs a whole number from 0 to 18446744073709551615");
      o.seed = *s;
      seedGiven = true;
    } else if (name == "--windowed") {
      auto v = value();
      auto size = v ? parseWindowSize(*v) : std::nullopt;
      if (!size)
        return fail("--windowed needs a size WxH such as 1280x720, each side from " +
                    std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide));
      o.windowSize = size;
    } else if (name == "--screenshot") {
      auto v = value();
      if (!v || v->empty()) return fail("--screenshot needs a file name for the PNG");
      o.screenshot = *v;
    } else if (name == "--level") {
      auto v = value();
      auto n = v ? parseInt(*v, kMinLevel, kMaxLevel) : std::nullopt;
      if (!n)
        return fail("--level needs a level number from " + std::to_string(kMinLevel) + " to " +
                    std::to_string(kMaxLevel));
      o.level = n;
    } else if (name == "--frames") {
      auto v = value();
      if (!v || v->empty()) return fail("--frames needs a folder for the pictures");
      o.framesDir = *v;
    } else if (name == "--every") {
      auto v = value();
      auto n = v ? parseInt(*v, 1, kMaxEvery) : std::nullopt;
      if (!n)
        return fail("--every needs a whole number of frames from 1 to " +
                    std::to_string(kMaxEvery));
      o.every = *n;
      everyGiven = true;
    } else if (name == "--scene" || name == "--assets") {
      auto v = value();
      bool scene = name == "--scene";
      if (!v || v->empty()) return fail(name + (scene ? " needs a scene name" : " needs a folder"));
      (scene ? o.scene : o.assets) = *v;
      // --assets shares this branch, so the flag is only ever raised for --scene and an --assets
      // typed later does not clear it.
      sceneGiven = sceneGiven || scene;
    } else if (name == "--record" || name == "--replay" || name == "--trace" || name == "--log") {
      auto v = value();
      if (!v || v->empty())
        return fail(name + (name == "--log" ? " needs a file name, or - for standard error"
                                            : " needs a file name"));
      // `log` is an optional, unlike the three plain strings, so it cannot be one arm of the
      // conditional that picks the target.
      if (name == "--log")
        o.log = *v;
      else
        (name == "--record" ? o.record : name == "--replay" ? o.replay : o.trace) = *v;
    } else {
      // Both messages quote args[i], the argument as typed, because `name` may have lost its
      // "=value" part. No value has been taken on this path, so `i` still points at it.
      if (name.rfind('-', 0) != 0) return fail("unexpected argument '" + args[i] + "'");
      return fail("unknown option '" + args[i] + "'");
    }
  }
  if (o.fullscreen && o.windowSize) return fail("--fullscreen and --windowed: choose one");
  if (o.fullscreen && o.headless) return fail("--fullscreen needs a window; --headless has none");
  if (!o.framesDir.empty() && !o.headless)
    return fail("--frames writes a headless run: add --headless");
  // `every` is 1 by default, so only everyGiven can reveal an --every that would have no effect.
  if (everyGiven && o.framesDir.empty()) return fail("--every goes with --frames DIR");
  if (o.soak) {
    // The built-in player, on past every level, for two hours unless told otherwise.
    if (!o.headless) return fail("--soak runs headless: add --headless");
    if (lastLevelGiven) return fail("--soak plays on with no last level: drop --last-level");
    // Has to come before the lines below, which set autoplay and seconds: the general replay check
    // would otherwise blame an --autoplay the user never typed.
    if (!o.replay.empty()) return fail("--soak cannot go with --replay");
    // Set ahead of the --skill check, so that --soak --skill 0.8 passes without an explicit
    // --autoplay.
    o.autoplay = true;
    if (!o.seconds) o.seconds = kSoakSeconds;
  }
  if (skillGiven && !o.autoplay) return fail("--skill and --last-level go with --autoplay");
  if (!o.replay.empty()) {
    // The replay says how its run was started; its input is the input.
    const char* clash = o.autoplay          ? "--autoplay"
                        : seedGiven         ? "--seed"
                        : sceneGiven        ? "--scene"
                        : o.level           ? "--level"
                        : o.seconds         ? "--seconds"
                        : o.windowSize      ? "--windowed"
                        : !o.record.empty() ? "--record"
                                            : nullptr;
    // Only the first clash in the list is named, even if several were typed. Options that leave
    // the game's course alone, such as --headless, --trace or --screenshot, go with a replay.
    if (clash)
      return fail(std::string("--replay plays the run as it was recorded (its seed, scene, level, "
                              "screen, length and input): ") +
                  clash + " cannot go with it");
  }
  // A level alone implies the play scene, while a scene that was typed is kept, whichever of the
  // two came first.
  if (o.level && !sceneGiven) o.scene = "PlayScene";
  return out;
}

std::string usage() {
  // The defaults and ranges here are typed by hand, so a change to kMaxLevel, kSoakSeconds or a
  // default in Options must be repeated in this text. The raw string ends at the first closing
  // parenthesis followed by a double quote, so the text itself must not contain that pair.
  return R"(usage: spellward [options]

Spellward: defend the core against waves of monsters with fire, ice and wind.

  --help, -h        show this text and exit
  --version         print the version and exit
  --fullscreen      play on the whole screen (F11 switches while playing)
  --windowed WxH    play in a window of W by H pixels (default 1280x720; it can be resized)
  --mute            no sound
  --seed N          seed of the run's random numbers (default 1)
  --scene NAME      scene to start in (default StartScene; also PlayScene, Gallery,
                    Arena, Walkers, TriggerZone, BoxStack)
  --level N         start playing at level N (1 to 9999) with a fresh hero: the play
                    scene's defence phase; past level 10 the levels come round stronger
  --assets DIR      use another assets folder (default: the installed one, else the
                    source tree's assets/)
  --headless        run without a window or sound and print a one-line summary
  --seconds S       headless: simulated seconds (default 10, with --autoplay until the
                    player is done; 60 frames a second);
                    windowed: close the window after S seconds
  --screenshot FILE at the end of the run, write the last frame as a PNG (headless: drawn
                    off-screen at 1280x720, or at the --windowed size)
  --frames DIR      headless: write every K-th frame into DIR as frame_000001.png, ...
  --every K         with --frames: every K-th frame (default 1)
  --autoplay        the built-in player plays: from the start screen (or from --level N)
                    through the levels, tapping the on-screen buttons as a finger does;
                    headless it prints a line per level and a summary, and the run ends
                    after --last-level or when a level is lost three times
  --skill X         how well the built-in player plays, 0 to 1 (default 0.5): its reaction
                    time, aim and how often it dodges; its dice follow --seed
  --last-level N    the built-in player stops once level N is cleared (default 10)
  --soak            headless: the built-in player plays on through the levels for good,
                    retrying any level, with random presses of every button on top; a
                    line a simulated minute (level, memory, objects) and a verdict at the
                    end, exit 1 if it failed (default --seconds 7200)
  --bench           print what the frames cost, the time to the first frame and the
                    memory in use
  --record FILE     write everything the game acts on (pointers, the on-screen buttons
                    keys and pads press, screen sizes, frame times) to FILE as a replay;
                    the built-in player's runs too (docs/replay-format.md)
  --replay FILE     play a recorded run again, headless or in a window: the same game, to
                    the same state hash; its seed, scene and level come from the file
  --trace FILE      write a JSON line per frame (phase, level, health, mana, coins, objects
                    by tag) and every debug log line with its frame (docs/trace-format.md)
  --log FILE        where the debug log goes, - for standard error (the default of headless
                    runs; windowed runs show it nowhere unless asked)

Every headless run's summary ends with hash=..., a fingerprint of the whole game state.

Keys and game pad inputs, as assets/input.json binds them to the on-screen buttons (the
mouse and touch press those buttons; F11 switches fullscreen):
  left (walk left): Left, A, pad dpleft, pad leftx-.
  right (walk right): Right, D, pad dpright, pad leftx+.
  jump: Space, pad a.
  attack (a bolt of the chosen element): J, pad x.
  fire wall: K, pad leftshoulder.
  blizzard: L, pad rightshoulder.
  tornado: ;, pad lefttrigger+.
  final beam: I, pad righttrigger+, pad y.
  door (through it, when standing by it): W, Up, pad dpup, pad b.
  return (leave the field, after a question): Escape, AC Back, pad start.

While home's question (the house at the top right, or return) is asked, the field stands
still; its panel sets the music's and the effects' levels and mutes and switches the view's
shake on heavy blows off or on, each for the rest of the run.

Exit status: 0 done, 1 bad data or a failed run, 2 bad command line or no display.
)";
}

}  // namespace app
