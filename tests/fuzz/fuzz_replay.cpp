// Feeds arbitrary bytes to the replay reader. It must answer every text with a replay or a
// message naming a line, never crash; and a replay it accepts, written out again line by
// line, must read back as the same replay, so that what the reader takes in is exactly what
// a recording holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/ReplayFile.h"

namespace {

[[noreturn]] void finding(const char* what, const std::string& text) {
  std::fprintf(stderr, "fuzz_replay: %s\n--- written again ---\n%s\n", what, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const eng::ReplayRead first = eng::parseReplay(text, "fuzz.replay");
  if (!first.replay) {
    if (first.error.rfind("fuzz.replay:", 0) != 0) finding("a refusal that names no line", "");
    return 0;
  }
  const eng::Replay& r = *first.replay;
  std::string again = eng::replayHeaderText(r.header);
  for (const eng::ReplayEvent& e : r.events) again += eng::replayEventLine(e.frame, e.value);
  again += eng::replayEndLine(r.frames, r.hash);
  const eng::ReplayRead second = eng::parseReplay(again, "fuzz.replay");
  if (!second.replay) finding(("refused when written again: " + second.error).c_str(), again);
  const eng::Replay& s = *second.replay;
  if (!(s.header == r.header) || s.frames != r.frames || s.hash != r.hash ||
      s.events.size() != r.events.size())
    finding("read back as another replay", again);
  for (std::size_t i = 0; i < r.events.size(); ++i)
    if (s.events[i].frame != r.events[i].frame || !(s.events[i].value == r.events[i].value))
      finding("an event read back otherwise", again);
  return 0;
}
