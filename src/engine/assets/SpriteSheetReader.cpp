/*
 * Builds a SpriteSheet from JSON and checks its frames in two stages. read takes the fields in
 * order and hands each frame to readFrame, which can hold a rect only against the largest picture
 * allowed. checkFrames is the second stage, for a caller that knows the picture's real size.
 * Failures in the first stage are raised on the JSON node concerned, so they point at the place in
 * the data.
 */
#include "engine/assets/SpriteSheetReader.h"

#include <cstdint>

#include "engine/assets/PngHeader.h"

namespace eng {

SpriteSheet SpriteSheetReader::read(const JsonNode& root, const PathCheck& image) {
  root.allowOnly({"name", "image", "pixelsPerUnit", "frames"});
  SpriteSheet s;
  s.name = root.at("name").string();
  JsonNode picture = root.at("image");
  s.image = picture.nonEmptyString();
  // The caller's check gets the node too, so that it can fail at the image field.
  image(s.image, picture);
  if (auto p = root.find("pixelsPerUnit")) {
    s.pixelsPerUnit = p->number(Range::size());
  }
  for (const JsonNode& f : root.at("frames").items()) {
    SpriteFrame frame = readFrame(f);
    // Looked up before the frame is added, or each frame would clash with itself.
    if (s.frame(frame.name))
      f.at("name").fail("a frame name not used before in this sheet, got \"" + frame.name + "\"");
    s.frames.push_back(std::move(frame));
  }
  return s;
}

SpriteFrame SpriteSheetReader::readFrame(const JsonNode& n) {
  n.allowOnly({"name", "rect", "pivot"});
  SpriteFrame f;
  JsonNode name = n.at("name");
  f.name = name.nonEmptyString();
  // Data names a frame "sheet/frame": a slash in the frame's own name could never be reached.
  if (f.name.find('/') != std::string::npos)
    name.fail("a frame name without '/', got \"" + f.name + "\"");
  JsonNode rect = n.at("rect");
  auto r = rect.items();
  if (r.size() != 4) rect.fail("[x, y, w, h] in pixels");
  // No picture is larger than the largest one loaded, whether or not this one exists yet.
  constexpr int kSide = PngHeader::kMaxSide;
  // Position and size are bounded one by one first, so the sums below reach at most 8191 + 8192 =
  // 16383 and cannot overflow.
  f.x = r[0].integer(0, kSide - 1);
  f.y = r[1].integer(0, kSide - 1);
  f.w = r[2].integer(1, kSide);
  f.h = r[3].integer(1, kSide);
  // Each number may be in range and the rect still not fit: x 8000 with w 200 ends at 8200, past
  // 8192.
  if (f.x + f.w > kSide || f.y + f.h > kSide)
    rect.fail("a frame inside the largest picture loaded (" + std::to_string(kSide) +
              " px a side), got " + rect.json().dump());
  if (auto p = n.find("pivot")) {
    Vec2 v = p->vec2();
    f.pivotX = v.x;
    f.pivotY = v.y;
  }
  return f;
}

void SpriteSheetReader::checkFrames(const SpriteSheet& sheet, int width, int height,
                                    const std::string& file) {
  for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
    const SpriteFrame& f = sheet.frames[i];
    // In 64 bits: a rect read from data may reach past what an int holds.
    auto ends = [](int at, int size, int side) {
      // A frame may touch the edge: on a side of 64, 56 + 8 passes and 60 + 8 does not.
      return at >= 0 && size > 0 && std::int64_t{at} + size <= side;
    };
    if (ends(f.x, f.w, width) && ends(f.y, f.h, height)) continue;
    throw DataError(file, "/frames/" + std::to_string(i) + "/rect",
                    "a frame inside the picture " + sheet.image + " (" + std::to_string(width) +
                        "x" + std::to_string(height) + " px), got [" + std::to_string(f.x) + ", " +
                        std::to_string(f.y) + ", " + std::to_string(f.w) + ", " +
                        std::to_string(f.h) + "]");
  }
}

}  // namespace eng
