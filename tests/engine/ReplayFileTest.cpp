// The replay file's text: what is written reads back the same, and a damaged file is refused
// with the line and what is wrong with it, never read as some other run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ReplayFile.h"

namespace {

using eng::ReplayEvent;
using Change = eng::InputFrame::Change;

// Fields are set by name, so the events below don't depend on the order in which PointerEvent
// declares them.
eng::PointerEvent pointer(int id, eng::PointerEvent::Kind kind, float x, float y) {
  eng::PointerEvent p;
  p.id = id;
  p.kind = kind;
  p.screen = {x, y};
  return p;
}

// Runs the three writers and the reader against each other: header, event lines and end line are
// joined into one text, parsed, and compared field by field with the values that went in.
TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  eng::ReplayHeader header;
  // The value holds a space, so the reader has to take the rest of the line and not just its next
  // word.
  header.program = "spellward 0.1.0";
  header.data = "0123456789abcdef";
  // The largest unsigned 64-bit value, 2^64 - 1. Reading it through a signed 64-bit number or a
  // double would lose it.
  header.seed = 18446744073709551615ull;
  // A space separates words and '%' starts an escape in a name, so this one checks that both come
  // back as plain characters, even with "%2" looking like an escape cut short.
  header.scene = "Play Scene%2";
  header.level = 12;
  header.screenWidth = 800;
  header.screenHeight = 600;
  // The order matters: frames may not go backwards, a frame's time comes first, and within a frame
  // a key line may not follow an axis line. The fractions need enough digits to return as the same
  // float; 1/60 takes nine, 0.0166666675. The key name "\xc3\xa9;" has bytes outside ASCII, and
  // the check value has its top bit set.
  const std::vector<std::pair<long long, ReplayEvent::Value>> events = {
      {1, ReplayEvent::FrameTime{1.0f / 60.0f}},
      {1, ReplayEvent::Screen{1024, 768}},
      {1, Change{Change::Kind::KeyDown, "pad a"}},
      {1, Change{Change::Kind::ButtonDown, "Fire1"}},
      {1, ReplayEvent::Axis{"Horizontal", -1.0f}},
      {1, pointer(0, eng::PointerEvent::Kind::Down, 640.5f, 0.1f)},
      {1, eng::ControlAction{eng::ControlAction::Kind::Press, "ButtonJump", 1 << 20}},
      {2, ReplayEvent::FrameTime{0.0123456789f}},
      {2, Change{Change::Kind::KeyUp, "\xc3\xa9;"}},
      {2, Change{Change::Kind::ButtonUp, "Fire1"}},
      {2, pointer(7, eng::PointerEvent::Kind::Move, -3.25e-5f, 719.999f)},
      {2, pointer(7, eng::PointerEvent::Kind::Up, 1e5f, -0.0f)},
      {2, eng::ControlAction{eng::ControlAction::Kind::Release, "ButtonJump", 1 << 20}},
      {60, ReplayEvent::Check{0xfedcba9876543210ull}},
  };
  // The remark sits between header and events, so the reader has to skip it yet still count it as
  // a line.
  std::string text = eng::replayHeaderText(header) + "# a remark\n";
  for (const auto& [frame, value] : events) text += eng::replayEventLine(frame, value);
  // The last event is in frame 60, and an end line with a smaller count than its last event's
  // frame is refused, so 61 fits.
  text += eng::replayEndLine(61, 42);

  const eng::ReplayRead read = eng::parseReplay(text, "run.replay");
  // Stops the test here on a failed read, since the next line dereferences the result.
  ASSERT_TRUE(read.replay) << read.error << "\n" << text;
  const eng::Replay& r = *read.replay;
  EXPECT_EQ(r.header, header);
  // An assertion and not an expectation, because the loop indexes r.events by the size of the
  // expected list.
  ASSERT_EQ(r.events.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.events[i].frame, events[i].first);
    // Compared inside EXPECT_TRUE so that a failure prints the event as a replay line. The 0 is
    // just a frame number for that message; the real one is checked above.
    EXPECT_TRUE(r.events[i].value == events[i].second)
        << eng::replayEventLine(0, r.events[i].value);
    EXPECT_EQ(r.events[i].line, static_cast<int>(i) + 9) << "after 7 header lines and a remark";
  }
  EXPECT_EQ(r.frames, 61);
  EXPECT_EQ(r.hash, 42u);
  EXPECT_EQ(r.endLine, static_cast<int>(events.size()) + 9);
}

// A small good file; each case below damages one thing in it.
const char* const kGood =
    "spellward-replay 1\n"                  // 1
    "program spellward 0.1.0\n"             // 2
    "data 0123456789abcdef\n"               // 3
    "seed 7\n"                              // 4
    "scene PlayScene\n"                     // 5
    "level 2\n"                             // 6
    "screen 1280 720\n"                     // 7
    "# recorded headless\n"                 // 8
    "1 dt 0.0166666675\n"                   // 9
    "5 key down space\n"                    // 10
    "5 axis Horizontal -1\n"                // 11
    "5 pointer down 100 640 416\n"          // 12
    "5 control press ButtonJump 1048576\n"  // 13
    "6 pointer up 100 640 416\n"            // 14
    "60 check 00000000000000aa\n"           // 15
    "end 120 0123456789abcdef\n";           // 16

// Changes the first match alone, so `from` must be long enough to pick its line: the data hash
// also stands in the end line, hence "data 0123456789abcdef". A missing `from` throws, or a case
// would go on to test an undamaged file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no '" + from + "' in the file");
  return text.replace(at, from.size(), to);
}

TEST(ReplayFile, DamagedFilesAreRefusedWithTheLineAndWhatIsWrong) {
  // The undamaged text has to parse first; otherwise the cases below could be refused for a reason
  // they all share.
  ASSERT_TRUE(eng::parseReplay(kGood, "run.replay").replay)
      << eng::parseReplay(kGood, "run.replay").error;
  const std::string good = kGood;
  struct Case {
    const char* what;
    std::string text;
    int line;
    // A part of the message that has to appear somewhere after the file name and line.
    const char* says;
  };
  const Case cases[] = {
      {"empty", "", 1, "empty"},
      {"cut after a line", good.substr(0, good.find("end ")), 15, "without its 'end' line"},
      {"cut inside a line", good.substr(0, good.size() - 5), 16, "no newline"},
      {"cut inside the header", good.substr(0, good.find("seed")), 4, "inside its header"},
      {"not a replay", replaced(good, "spellward-replay 1", "hello"), 1, "not a replay file"},
      {"another version", replaced(good, "spellward-replay 1", "spellward-replay 2"), 1,
       "format version 2"},
      {"a version that is no number", replaced(good, "spellward-replay 1", "spellward-replay x"), 1,
       "<version>"},
      {"header out of order", replaced(good, "seed 7\nscene PlayScene", "scene PlayScene\nseed 7"),
       4, "seed <number>"},
      // Found by fuzzing: a control character in the program's name read back otherwise once
      // written out again.
      {"a control character in the program's name",
       replaced(good, "program spellward 0.1.0", "program spellward 0.1.0\x01\r\r"), 2,
       "plain printable words"},
      {"bad data hash", replaced(good, "data 0123456789abcdef", "data 0123"), 3, "16 lower-case"},
      {"negative seed", replaced(good, "seed 7", "seed -7"), 4, "seed '-7'"},
      {"bad level", replaced(good, "level 2", "level two"), 6, "level 'two'"},
      {"no screen", replaced(good, "screen 1280 720", "screen 1280"), 7, "screen <width>"},
      {"frames out of order", replaced(good, "6 pointer up", "4 pointer up"), 14,
       "frame 4 after frame 5"},
      {"kinds out of order in a frame",
       replaced(good, "5 key down space\n5 axis Horizontal -1",
                "5 axis Horizontal -1\n5 key down space"),
       11, "after a 'axis' line"},
      {"no frame time first", replaced(good, "1 dt 0.0166666675\n", ""), 9, "first frame's time"},
      {"two frame times", replaced(good, "5 key", "1 dt 0.1\n5 key"), 10, "second 'dt'"},
      {"frame 0", replaced(good, "1 dt", "0 dt"), 9, "'0' is not a frame number"},
      {"frame time out of range", replaced(good, "1 dt 0.0166666675", "1 dt 2.5"), 9,
       "frame time '2.5'"},
      {"frame time not a number", replaced(good, "1 dt 0.0166666675", "1 dt nan"), 9,
       "frame time 'nan'"},
      {"malformed coordinate",
       replaced(good, "5 pointer down 100 640 416", "5 pointer down 100 6x0 416"), 12, "'6x0 416'"},
      {"coordinate with a sign", replaced(good, "down 100 640 416", "down 100 +640 416"), 12,
       "'+640 416'"},
      {"axis out of range", replaced(good, "Horizontal -1", "Horizontal -1.5"), 11, "'-1.5'"},
      {"unknown kind", replaced(good, "5 key down space", "5 jump"), 10,
       "unknown kind of line 'jump'"},
      {"a word too many", replaced(good, "5 key down space", "5 key down space now"), 10,
       "too many words"},
      {"a word too few", replaced(good, "ButtonJump 1048576", "ButtonJump"), 13, "too few words"},
      {"two spaces", replaced(good, "5 key down", "5 key  down"), 10, "one space"},
      {"neither down nor up", replaced(good, "5 key down", "5 key press"), 10, "'press'"},
      {"bad escape", replaced(good, "down space", "down sp%G1ce"), 10, "not a name"},
      {"pointer id not a number", replaced(good, "down 100", "down -1"), 12, "pointer '-1'"},
      {"bad check", replaced(good, "check 00000000000000aa", "check 00000000000000AA"), 15,
       "hash '00000000000000AA'"},
      {"end before the last frame", replaced(good, "end 120", "end 30"), 16, "is of frame 60"},
      {"end without hash", replaced(good, "end 120 0123456789abcdef", "end 120"), 16,
       "end <frames> <hash>"},
      {"trailing text", good + "junk\n", 17, "after the 'end' line"},
      {"a second end", good + "end 120 0123456789abcdef\n", 17, "after the 'end' line"},
      {"an empty line", replaced(good, "5 key", "\n5 key"), 10, "empty line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::ReplayRead read = eng::parseReplay(c.text, "run.replay");
    // Expectations, not assertions, so one failing case still shows its error text and the rest
    // still run.
    EXPECT_FALSE(read.replay);
    const std::string at = "run.replay:" + std::to_string(c.line) + ": ";
    // rfind with position 0 can match only at the start, so this asks that the error begins with
    // the file name given to parseReplay and the line, such as "run.replay:14: ".
    EXPECT_EQ(read.error.rfind(at, 0), 0u) << read.error;
    EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
  }
}

}  // namespace
