#pragma once
// Reads a sprite sheet file: the picture, its pixels per unit, and its named frames, each of
// which must lie inside its picture.
#include <functional>
#include <string>

#include "engine/assets/JsonNode.h"
#include "engine/render/SpriteSheet.h"

namespace eng {

class SpriteSheetReader {
 public:
  /// Fails at `at` for a picture path that leaves the assets folders.
  using PathCheck = std::function<void(const std::string& path, const JsonNode& at)>;

  static SpriteSheet read(const JsonNode& root, const PathCheck& image);
  /// Fails at the first frame of `sheet` (read from `file`) that does not lie wholly inside a
  /// picture of `width` x `height` pixels, naming its rect and the picture's size.
  static void checkFrames(const SpriteSheet& sheet, int width, int height, const std::string& file);

 private:
  static SpriteFrame readFrame(const JsonNode& n);
};

}  // namespace eng
