/*
 * Writes and reads the line-by-line text form of a recorded run: a header, the events in frame
 * order, and an end line with the frame count and final hash. The three writing functions each
 * return finished lines, so a recording can be put together piece by piece. parseReplay() runs a
 * Reader that splits the text, reads the header, then passes each body line to event() and checks
 * its order. Reading stops at the first problem, reported with file and line number. EventText and
 * event() are each other's inverse, so a change to one line form has to be made in both.
 */
#include "engine/input/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

using Change = InputFrame::Change;

// --- writing ------------------------------------------------------------------------------

// Names go in as one word: bytes outside printable ASCII, spaces and '%' as %XX.
std::string escaped(std::string_view name) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 0x80 up fail the printable test and their high half indexes the
  // table within 0 to 15. "Jump Left" becomes "Jump%20Left".
  for (unsigned char c : name) {
    if (c > 0x20 && c < 0x7f && c != '%') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Nine significant digits give every float back exactly.
std::string number(float v) {
  char buf[32];
  // The longest results, such as "-1.17549435e-38", take 15 characters, so the buffer has room to
  // spare.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// Padded with zeros because hexHash() takes exactly 16 digits: 42 is written "000000000000002a".
// The buffer's 17th byte is the terminator.
std::string hex(std::uint64_t h) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

const char* upDown(bool down) { return down ? "down" : "up"; }

// The words after the frame number, with one overload for each kind the variant can hold;
// std::visit does not compile if a kind is left without one.
struct EventText {
  std::string operator()(const ReplayEvent::FrameTime& t) const {
    return "dt " + number(t.seconds);
  }
  std::string operator()(const ReplayEvent::Screen& s) const {
    return "screen " + std::to_string(s.width) + " " + std::to_string(s.height);
  }
  std::string operator()(const Change& c) const {
    const bool key = c.kind == Change::Kind::KeyDown || c.kind == Change::Kind::KeyUp;
    const bool down = c.kind == Change::Kind::KeyDown || c.kind == Change::Kind::ButtonDown;
    return std::string(key ? "key " : "button ") + upDown(down) + " " + escaped(c.name);
  }
  std::string operator()(const ReplayEvent::Axis& a) const {
    return "axis " + escaped(a.name) + " " + number(a.value);
  }
  std::string operator()(const PointerEvent& p) const {
    const char* kind = p.kind == PointerEvent::Kind::Down   ? "down"
                       : p.kind == PointerEvent::Kind::Move ? "move"
                                                            : "up";
    return std::string("pointer ") + kind + " " + std::to_string(p.id) + " " + number(p.screen.x) +
           " " + number(p.screen.y);
  }
  std::string operator()(const ControlAction& a) const {
    return std::string("control ") +
           (a.kind == ControlAction::Kind::Press ? "press " : "release ") + escaped(a.button) +
           " " + std::to_string(a.pointer);
  }
  std::string operator()(const ReplayEvent::Check& c) const { return "check " + hex(c.hash); }
};

// --- reading ------------------------------------------------------------------------------

// What is wrong with a line; empty when nothing is.
struct Problem {
  // Converts to true when there is something to report, so callers chain checks as `if (Problem p
  // = ...) return p;` and the first failure ends the read.
  std::string what;
  explicit operator bool() const { return !what.empty(); }
};

// Splits at each single space, so doubled, leading or trailing spaces show up as empty words: "a
// b" gives "a", "" and "b". An empty line gives one empty word, so the result has at least one
// element. The views point into `line` and hold only as long as its text does.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (true) {
    std::size_t space = line.find(' ', at);
    out.push_back(line.substr(at, space == std::string_view::npos ? space : space - at));
    if (space == std::string_view::npos) return out;
    at = space + 1;
  }
}

// The whole of `s` must be the number: "12x", "+5", " 5" and a value too large for T are refused,
// as is anything outside `lo` to `hi`, both inclusive. T is deduced from the two bounds, which
// must therefore have the same type; hence literals such as 0LL at the calls.
template <class T>
std::optional<T> wholeNumber(std::string_view s, T lo, T hi) {
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi)
    return std::nullopt;
  return v;
}

// A plain decimal number as the writer gives it: "0.0166666675", "-1", "3.5e-05".
std::optional<float> decimal(std::string_view s, float lo, float hi) {
  // The character test shuts out what strtof would otherwise accept: leading blanks, "inf", "nan"
  // and hexadecimal floats.
  if (s.empty() || s.size() > 40 || s[0] == '+' ||
      s.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
    return std::nullopt;
  // strtof reads up to a terminating zero, which a view into the middle of the file does not have.
  const std::string copy(s);
  char* end = nullptr;
  const float v = std::strtof(copy.c_str(), &end);
  // Text such as "1e5e" stops the conversion early and "1e99" overflows to infinity; both are
  // refused.
  if (end != copy.c_str() + copy.size() || !std::isfinite(v) || v < lo || v > hi)
    return std::nullopt;
  return v;
}

// Sixteen hexadecimal digits fill 64 bits exactly, so once length and digits are checked the
// conversion cannot fail and its result code needs no test. Capitals are refused, which leaves one
// spelling for each hash.
std::optional<std::uint64_t> hexHash(std::string_view s) {
  if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return std::nullopt;
  std::uint64_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v, 16);
  return v;
}

// Undoes escaped(): "Jump%20Left" gives "Jump Left". Escapes need upper-case digits, but one for a
// byte that needed none is accepted too, so "%41" reads as "A". An empty name is refused.
std::optional<std::string> name(std::string_view s) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '%') {
      // Both digits must lie inside the word: in "ab%20" the '%' is at 2 of 5 characters and
      // passes, in "ab%2" it is at 2 of 4 and fails.
      if (i + 2 >= s.size()) return std::nullopt;
      const int a = digit(s[i + 1]), b = digit(s[i + 2]);
      if (a < 0 || b < 0) return std::nullopt;
      out += static_cast<char>(a * 16 + b);
      i += 2;
    } else if (c > 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      return std::nullopt;
    }
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// The order of the kinds within a frame: the variant's order.
int rank(const ReplayEvent::Value& v) { return static_cast<int>(v.index()); }

// The table is indexed by the variant's alternative, so its order must follow the variant's. Keys
// and buttons share one entry because both are held as a Change.
const char* kindWord(const ReplayEvent::Value& v) {
  static const char* kWords[] = {"dt",      "screen",  "key or button", "axis",
                                 "pointer", "control", "check"};
  return kWords[v.index()];
}

// One event line's words after the frame number.
Problem event(const std::vector<std::string_view>& w, ReplayEvent::Value& out) {
  // `n` counts the frame number and the kind as well, so "dt <seconds>" makes 3. Each branch calls
  // this before touching w[2] and beyond, while w[1] relies on the caller having checked for at
  // least two words.
  auto count = [&](std::size_t n, const char* form) -> Problem {
    if (w.size() == n) return {};
    return {std::string(w.size() < n ? "too few" : "too many") + " words: '" + std::string(w[1]) +
            "' is written '<frame> " + form + "'"};
  };
  const std::string_view kind = w[1];
  if (kind == "dt") {
    if (Problem p = count(3, "dt <seconds>")) return p;
    auto t = decimal(w[2], 0.0f, Replay::kMaxFrameTime);
    if (!t)
      return {"the frame time '" + std::string(w[2]) + "' is not a number of seconds from 0 to " +
              number(Replay::kMaxFrameTime)};
    out = ReplayEvent::FrameTime{*t};
  } else if (kind == "screen") {
    if (Problem p = count(4, "screen <width> <height>")) return p;
    auto width = wholeNumber(w[2], 1, Replay::kMaxScreenSide);
    auto height = wholeNumber(w[3], 1, Replay::kMaxScreenSide);
    if (!width || !height)
      return {"the screen size '" + std::string(w[2]) + " " + std::string(w[3]) +
              "' is not two whole numbers of pixels from 1 to " +
              std::to_string(Replay::kMaxScreenSide)};
    out = ReplayEvent::Screen{*width, *height};
  } else if (kind == "key" || kind == "button") {
    if (Problem p = count(4, kind == "key" ? "key down|up <name>" : "button down|up <name>"))
      return p;
    if (w[2] != "down" && w[2] != "up")
      return {"'" + std::string(w[2]) + "' is neither 'down' nor 'up'"};
    auto n = name(w[3]);
    if (!n) return {"the name '" + std::string(w[3]) + "' is not a name (%XX for odd bytes)"};
    const bool down = w[2] == "down";
    Change c;
    c.kind = kind == "key" ? (down ? Change::Kind::KeyDown : Change::Kind::KeyUp)
                           : (down ? Change::Kind::ButtonDown : Change::Kind::ButtonUp);
    c.name = *n;
    out = std::move(c);
  } else if (kind == "axis") {
    if (Problem p = count(4, "axis <name> <value>")) return p;
    auto n = name(w[2]);
    if (!n) return {"the name '" + std::string(w[2]) + "' is not a name (%XX for odd bytes)"};
    auto v = decimal(w[3], -1.0f, 1.0f);
    if (!v) return {"the axis value '" + std::string(w[3]) + "' is not a number from -1 to 1"};
    out = ReplayEvent::Axis{*n, *v};
  } else if (kind == "pointer") {
    if (Problem p = count(6, "pointer down|move|up <id> <x> <y>")) return p;
    PointerEvent e;
    if (w[2] == "down")
      e.kind = PointerEvent::Kind::Down;
    else if (w[2] == "move")
      e.kind = PointerEvent::Kind::Move;
    else if (w[2] == "up")
      e.kind = PointerEvent::Kind::Up;
    else
      return {"'" + std::string(w[2]) + "' is none of 'down', 'move', 'up'"};
    // The bound is the largest 32-bit int, so the high pointer numbers that ControlBridge gives
    // its controls fit as well as mouse and fingers.
    auto id = wholeNumber(w[3], 0, 0x7fffffff);
    if (!id) return {"the pointer '" + std::string(w[3]) + "' is not a whole number from 0"};
    auto x = decimal(w[4], -Replay::kMaxCoordinate, Replay::kMaxCoordinate);
    auto y = decimal(w[5], -Replay::kMaxCoordinate, Replay::kMaxCoordinate);
    if (!x || !y)
      return {"the point '" + std::string(w[4]) + " " + std::string(w[5]) +
              "' is not two numbers of pixels within ±" + number(Replay::kMaxCoordinate)};
    e.id = *id;
    e.screen = {*x, *y};
    out = e;
  } else if (kind == "control") {
    if (Problem p = count(5, "control press|release <button> <pointer>")) return p;
    if (w[2] != "press" && w[2] != "release")
      return {"'" + std::string(w[2]) + "' is neither 'press' nor 'release'"};
    auto button = name(w[3]);
    if (!button)
      return {"the button '" + std::string(w[3]) + "' is not a name (%XX for odd bytes)"};
    auto pointer = wholeNumber(w[4], 0, 0x7fffffff);
    if (!pointer) return {"the pointer '" + std::string(w[4]) + "' is not a whole number from 0"};
    out = ControlAction{w[2] == "press" ? ControlAction::Kind::Press : ControlAction::Kind::Release,
                        *button, *pointer};
  } else if (kind == "check") {
    if (Problem p = count(3, "check <hash>")) return p;
    auto h = hexHash(w[2]);
    if (!h) return {"the hash '" + std::string(w[2]) + "' is not 16 lower-case hexadecimal digits"};
    out = ReplayEvent::Check{*h};
  } else {
    return {"unknown kind of line '" + std::string(kind) +
            "' (dt, screen, key, button, axis, pointer, control or check)"};
  }
  return {};
}

// Good for one read() only, since lines() appends to lines_. line_ is the line that fail() names,
// so each step sets it before it checks anything.
class Reader {
 public:
  Reader(std::string_view text, std::string_view file) : text_(text), file_(file) {}

  ReplayRead read() {
    // The whole text is split first, so a file with its last newline missing is reported as cut
    // short before its header is looked at.
    if (Problem p = lines()) return fail(p.what);
    Replay r;
    if (Problem p = header(r.header)) return fail(p.what);
    std::optional<int> endAt;
    // Frame 0 and rank -1 lie below any real event's, so the first one passes the order checks.
    long long lastFrame = 0;
    int lastRank = -1;
    for (std::size_t i = kHeaderLines; i < lines_.size(); ++i) {
      line_ = static_cast<int>(i) + 1;
      std::string_view l = lines_[i];
      // Comes before the tests for empty lines and remarks, so even those are refused once the end
      // line has been read.
      if (endAt)
        return fail("more text after the 'end' line (line " + std::to_string(*endAt) + ")");
      if (l.empty()) return fail("an empty line");
      // Skipped before the spacing check, so a remark may be spaced freely; the '#' has to be the
      // line's first character.
      if (l[0] == '#') continue;
      const std::vector<std::string_view> w = words(l);
      // Catches the empty words that words() makes of stray spaces, so the code below can count
      // and compare words directly.
      for (std::string_view word : w)
        if (word.empty()) return fail("words are parted by one space, with none at the ends");
      if (w[0] == "end") {
        if (w.size() != 3) return fail("the closing line is written 'end <frames> <hash>'");
        auto frames = wholeNumber(w[1], 0LL, Replay::kMaxFrames);
        auto hash = hexHash(w[2]);
        if (!frames)
          return fail("the frame count '" + std::string(w[1]) +
                      "' is not a whole number from 0 to " + std::to_string(Replay::kMaxFrames));
        if (!hash)
          return fail("the hash '" + std::string(w[2]) +
                      "' is not 16 lower-case hexadecimal digits");
        // The last event may fall before the end, as with events up to frame 10 and "end 25", but
        // not after it. lastFrame is above 0 here only if an event was stored, so back() has
        // something to return.
        if (lastFrame > *frames)
          return fail("the run is said to end after frame " + std::to_string(*frames) +
                      ", but line " + std::to_string(r.events.back().line) + " is of frame " +
                      std::to_string(lastFrame));
        // A run of 0 frames may do without events; a longer one may not.
        if (*frames > 0 && r.events.empty())
          return fail(std::to_string(*frames) +
                      " frames but no frame time: the first frame needs '1 dt <seconds>'");
        r.frames = *frames;
        r.hash = *hash;
        r.endLine = line_;
        // The loop goes on after this, so that any further line is noticed and refused.
        endAt = line_;
        continue;
      }
      if (w.size() < 2)
        return fail("a line is '<frame> <kind> ...', or '#' and a remark, or 'end'");
      auto frame = wholeNumber(w[0], 1LL, Replay::kMaxFrames);
      if (!frame)
        return fail("'" + std::string(w[0]) + "' is not a frame number from 1 to " +
                    std::to_string(Replay::kMaxFrames));
      ReplayEvent e;
      e.frame = *frame;
      e.line = line_;
      if (Problem p = event(w, e.value)) return fail(p.what);
      // Holds for the first event only: it must be a frame time and belong to frame 1, so a body
      // with any events opens with one.
      if (r.events.empty() &&
          (e.frame != 1 || !std::holds_alternative<ReplayEvent::FrameTime>(e.value)))
        return fail("the first frame's time is missing: the body starts with '1 dt <seconds>'");
      if (e.frame < lastFrame)
        return fail("frame " + std::to_string(e.frame) + " after frame " +
                    std::to_string(lastFrame) + ": the lines are out of order");
      // Ranks are compared only within one frame. After "5 key down a" (rank 2) a "5 axis" line
      // (rank 3) may follow, but a "5 dt" line (rank 0) may not, while "6 dt" starts afresh.
      const int k = rank(e.value);
      if (e.frame == lastFrame && k < lastRank)
        return fail("a '" + std::string(kindWord(e.value)) + "' line after a '" +
                    kindWord(r.events.back().value) + "' line of the same frame: out of order");
      // Ranks 0 and 1 are the frame time and the screen size, which a frame can have once; the
      // later kinds may repeat.
      if (e.frame == lastFrame && k == lastRank && k <= 1)
        return fail(std::string("a second '") + kindWord(e.value) + "' line for frame " +
                    std::to_string(e.frame));
      lastFrame = e.frame;
      lastRank = k;
      r.events.push_back(std::move(e));
    }
    // The end line is what shows that the file is whole: one cut off neatly between two lines
    // would otherwise read as a shorter run.
    if (!endAt) {
      line_ = static_cast<int>(lines_.size());
      return fail("the file ends without its 'end' line: it is cut short");
    }
    return {std::move(r), {}};
  }

 private:
  static constexpr std::size_t kHeaderLines = 7;

  // Gives a message such as "run.txt:12: an empty line", with no replay beside it.
  ReplayRead fail(const std::string& what) const {
    return {std::nullopt, std::string(file_) + ":" + std::to_string(line_) + ": " + what};
  }

  Problem lines() {
    if (text_.empty()) {
      line_ = 1;
      return {"the file is empty"};
    }
    std::size_t at = 0;
    while (at < text_.size()) {
      std::size_t nl = text_.find('\n', at);
      if (nl == std::string_view::npos) {
        line_ = static_cast<int>(lines_.size()) + 1;
        return {"the last line has no newline: the file is cut short"};
      }
      std::string_view l = text_.substr(at, nl - at);
      // Drops one carriage return, so a file with Windows line ends reads the same.
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      lines_.push_back(l);
      at = nl + 1;
    }
    return {};
  }

  // The header line `n` (from 1), its first word `key`, and `n` words in all.
  Problem headerLine(int n, std::string_view key, std::size_t count, const char* form,
                     std::vector<std::string_view>& w) {
    // `n` counts from 1 for messages, while lines_ counts from 0.
    line_ = n;
    if (lines_.size() < static_cast<std::size_t>(n)) return {"the file ends inside its header"};
    w = words(lines_[static_cast<std::size_t>(n) - 1]);
    if (w[0] != key)
      return {"the header's line " + std::to_string(n) + " is written '" + form + "'"};
    if (w.size() != count) return {"'" + std::string(key) + "' is written '" + form + "'"};
    return {};
  }

  Problem header(ReplayHeader& h) {
    std::vector<std::string_view> w;
    line_ = 1;
    // lines_[0] exists: lines() refuses empty text and otherwise stores at least one line.
    w = words(lines_[0]);
    // Tested before the word count, so that some other kind of file is told apart from a replay
    // with a malformed first line.
    if (w[0] != Replay::kMagic)
      return {"not a replay file: its first line should be '" + std::string(Replay::kMagic) + " " +
              std::to_string(Replay::kVersion) + "'"};
    if (w.size() != 2 || !wholeNumber(w[1], 0, 1000000))
      return {"the first line is written '" + std::string(Replay::kMagic) + " <version>'"};
    // The check above has proved that this same conversion succeeds, so the result can be
    // dereferenced.
    if (*wholeNumber(w[1], 0, 1000000) != Replay::kVersion)
      return {"format version " + std::string(w[1]) + ": this build reads version " +
              std::to_string(Replay::kVersion) + " only"};
    if (Problem p = headerLine(2, "program", 3, "program <name> <version>", w)) return p;
    // Compared with this build's own name and version, which are plain printable words.
    for (std::string_view part : {w[1], w[2]})
      for (char c : part)
        if (c < '!' || c > '~') return {"the program's name and version are plain printable words"};
    // Kept as one string with a single space inside; replayHeaderText() writes it back unchanged
    // and so gives the two words this line needs.
    h.program = std::string(w[1]) + " " + std::string(w[2]);
    if (Problem p = headerLine(3, "data", 2, "data <hash>", w)) return p;
    if (!hexHash(w[1])) return {"the data hash is not 16 lower-case hexadecimal digits"};
    // Checked as a hash but stored as its text, which the writer puts back as it is.
    h.data = w[1];
    if (Problem p = headerLine(4, "seed", 2, "seed <number>", w)) return p;
    // T is named here because 0 and UINT64_MAX differ in type and could not both settle it. The
    // full 64-bit range is allowed.
    auto seed = wholeNumber<std::uint64_t>(w[1], 0, UINT64_MAX);
    if (!seed) return {"the seed '" + std::string(w[1]) + "' is not a whole number from 0"};
    h.seed = *seed;
    if (Problem p = headerLine(5, "scene", 2, "scene <name>", w)) return p;
    auto scene = name(w[1]);
    if (!scene) return {"the scene '" + std::string(w[1]) + "' is not a name"};
    h.scene = *scene;
    if (Problem p = headerLine(6, "level", 2, "level <number or ->", w)) return p;
    // A "-" leaves the level unset, which is also how the writer shows a header without one.
    if (w[1] != "-") {
      auto level = wholeNumber(w[1], 1, 1000000);
      if (!level)
        return {"the level '" + std::string(w[1]) + "' is neither '-' nor a level number"};
      h.level = level;
    }
    if (Problem p = headerLine(7, "screen", 3, "screen <width> <height>", w)) return p;
    auto width = wholeNumber(w[1], 1, Replay::kMaxScreenSide);
    auto height = wholeNumber(w[2], 1, Replay::kMaxScreenSide);
    if (!width || !height)
      return {"the screen size is not two whole numbers of pixels from 1 to " +
              std::to_string(Replay::kMaxScreenSide)};
    h.screenWidth = *width;
    h.screenHeight = *height;
    return {};
  }

  // Views of the caller's text and file name, and lines_ points into the same text, so both must
  // outlive the Reader.
  std::string_view text_, file_;
  std::vector<std::string_view> lines_;
  int line_ = 0;
};

}  // namespace

ReplayRead parseReplay(std::string_view text, std::string_view fileName) {
  return Reader(text, fileName).read();
}

// Line order and words must match Reader::header(). Only the scene name is escaped: `program` has
// to be two printable words parted by one space, and `data` 16 lower-case hexadecimal digits, or
// the result will not read back.
std::string replayHeaderText(const ReplayHeader& h) {
  return std::string(Replay::kMagic) + " " + std::to_string(Replay::kVersion) + "\n" + "program " +
         h.program + "\n" + "data " + h.data + "\n" + "seed " + std::to_string(h.seed) + "\n" +
         "scene " + escaped(h.scene) + "\n" + "level " +
         (h.level ? std::to_string(*h.level) : "-") + "\n" + "screen " +
         std::to_string(h.screenWidth) + " " + std::to_string(h.screenHeight) + "\n";
}

// For example "12 key down space" with its newline. Nothing here checks order: the caller must
// give frames that never go back and, within a frame, kinds in the variant's order, or the reader
// refuses the file.
std::string replayEventLine(long long frame, const ReplayEvent::Value& value) {
  return std::to_string(frame) + " " + std::visit(EventText{}, value) + "\n";
}

// `frames` is the length of the whole run, so it must not be below the last event's frame. No line
// may be written after this one.
std::string replayEndLine(long long frames, std::uint64_t hash) {
  return "end " + std::to_string(frames) + " " + hex(hash) + "\n";
}

}  // namespace eng
