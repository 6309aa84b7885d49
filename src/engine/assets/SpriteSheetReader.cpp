#include "engine/assets/SpriteSheetReader.h"

#include <climits>

namespace eng {

SpriteSheet SpriteSheetReader::read(const JsonNode& root, const PathCheck& image) {
  root.allowOnly({"name", "image", "pixelsPerUnit", "frames"});
  SpriteSheet s;
  s.name = root.at("name").string();
  JsonNode picture = root.at("image");
  s.image = picture.nonEmptyString();
  image(s.image, picture);
  if (auto p = root.find("pixelsPerUnit")) {
    s.pixelsPerUnit = p->number(Range::size());
  }
  for (const JsonNode& f : root.at("frames").items()) {
    SpriteFrame frame = readFrame(f);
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
  f.x = r[0].integer(0);
  f.y = r[1].integer(0);
  f.w = r[2].integer(1);
  f.h = r[3].integer(1);
  if (auto p = n.find("pivot")) {
    Vec2 v = p->vec2();
    f.pivotX = v.x;
    f.pivotY = v.y;
  }
  return f;
}

}  // namespace eng
