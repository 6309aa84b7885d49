#pragma once
// Reads a sprite sheet file: the picture, its pixels per unit, and its named frames.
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

 private:
  static SpriteFrame readFrame(const JsonNode& n);
};

}  // namespace eng
