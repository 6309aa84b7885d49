#pragma once
// Loads and caches everything in the assets folder: templates, scenes, animation graphs,
// sprite sheets, sounds and the layer settings. Every path is relative to an assets folder
// and may not leave it. Every error is a DataError naming file, JSON path and expectation.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimGraph.h"
#include "engine/assets/DataError.h"
#include "engine/assets/PathGuard.h"
#include "engine/assets/PngHeader.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteSheet.h"

namespace eng {

class Assets {
 public:
  /// `root` is the assets folder; `generated` folders (art and sound made by the build) are
  /// searched after it for sprite pictures and sounds.
  explicit Assets(std::filesystem::path root, std::vector<std::filesystem::path> generated = {});
  ~Assets();

  const std::filesystem::path& root() const { return root_; }

  /// templates/<name>.json, loaded once.
  const Template& templ(std::string_view name);
  /// anim/<name>.json, loaded once.
  const AnimGraph& animGraph(std::string_view name);
  /// sprites/<name>.json, loaded once.
  const SpriteSheet& spriteSheet(std::string_view name);
  /// A frame by "sheet/frame".
  const SpriteFrame& sprite(std::string_view ref);
  /// sounds/<name>.wav or sounds/<name>.ogg (Ogg Vorbis), header read once.
  const SoundClip& sound(std::string_view name);
  /// Given each sound's file (relative to the assets folder) and its bytes as the sound is
  /// loaded; what it throws is that sound's load error.
  using SoundDecoder =
      std::function<void(const SoundClip& clip, std::string_view bytes, const std::string& file)>;
  /// Decodes every sound as it is loaded, once its header passed, so a sound the player cannot
  /// play is a load error naming the field that asked for it rather than a failure mid-game.
  void setSoundDecoder(SoundDecoder decoder) { decoder_ = std::move(decoder); }

  /// What the data may have decoded in all, over every picture and sound this loader hands
  /// out: each file's own limits (PngHeader, WavHeader, OggHeader) still let a few files claim
  /// gigabytes. A picture counts 4 bytes a pixel, once per sheet however often it is drawn;
  /// a sound its samples as stored and as the mixer plays them (44,100 Hz, 16-bit stereo),
  /// whether or not a sound device plays it, so every run refuses the same data. The game
  /// itself decodes about 12 MB of pictures and 13 MB of sound.
  struct Budget {
    std::size_t pictureBytes = std::size_t{512} << 20;
    std::size_t soundBytes = std::size_t{256} << 20;
  };
  /// Call before the first load.
  void setBudget(Budget budget) { budget_ = budget; }
  const Budget& budget() const { return budget_; }
  /// What has been counted against the budget so far.
  std::size_t pictureBytes() const { return pictureBytes_; }
  std::size_t soundBytes() const { return soundBytes_; }

  /// A sheet's picture file, read whole, and the size its header gives.
  struct Picture {
    std::string bytes;
    int width = 0, height = 0;
  };
  /// Reads `sheet`'s picture once its header is checked: a PNG of at most PngHeader::kMaxSide
  /// a side that holds every frame of the sheet and fits in what is left of the budget for
  /// pictures. Errors name the sheet's file and field.
  Picture picture(const SpriteSheet& sheet);

  /// Reads layers.json (names and the starting contact switches) into the layer matrix.
  void loadLayers();
  /// Builds scenes/<name>.json completely, or throws and builds nothing.
  std::unique_ptr<Scene> loadScene(std::string_view name, Services& services);

  /// The file for a path given in data, confined to the assets folders: absolute paths, ".."
  /// and links that lead outside are refused with a DataError naming `file` and `jsonPath`.
  std::filesystem::path resolve(std::string_view relative, const std::string& file,
                                const std::string& jsonPath) const;

  /// The bytes of the data file `file` ("input.json", relative to the assets folders): as
  /// provided, else from the assets folder, else a generated one, confined like every path
  /// in data; nullopt when there is none. Every file the game reads from its data comes
  /// through here or the loaders above, so none is reached through a link that leads out.
  std::optional<std::string> readFile(const std::string& file) const {
    return read(file, {file, ""});
  }

  /// Serves `content` as the file `file` ("templates/Walker.json", relative to the assets
  /// folder) instead of reading the disk: for tests and fuzzing. Call before the first load.
  void provide(std::string file, std::string content);

 private:
  // The loaders behind the public look-ups: `from` is where the name was written, and
  // errors about the name itself (bad, missing, circular) are reported there.
  const Template& templateAt(std::string_view name, const DataPlace& from);
  const AnimGraph& graphAt(std::string_view name, const DataPlace& from);
  const SpriteSheet& sheetAt(std::string_view name, const DataPlace& from);
  const SpriteFrame& spriteAt(std::string_view ref, const DataPlace& from);
  const SoundClip& soundAt(std::string_view name, const DataPlace& from);
  std::unique_ptr<Template> readTemplate(const std::string& name, const std::string& file,
                                         const std::string& text);
  /// The content of `file` (provided or on disk), at most its first `limit` bytes, or nullopt
  /// when there is no such file.
  std::optional<std::string> read(const std::string& file, const DataPlace& from,
                                  std::size_t limit = SIZE_MAX) const;
  /// Fails unless `head` starts a PNG header that suits `sheet`; gives the header.
  PngHeader checkPicture(const SpriteSheet& sheet, std::string_view head) const;

  PathGuard guard_;
  std::map<std::string, std::string, std::less<>> provided_;
  std::filesystem::path root_;
  std::vector<std::filesystem::path> generated_;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
  std::map<std::string, std::unique_ptr<AnimGraph>, std::less<>> graphs_;
  std::map<std::string, std::unique_ptr<SpriteSheet>, std::less<>> sheets_;
  std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> sounds_;
  std::vector<std::string> loading_;  // templates being loaded, to catch cycles
  SoundDecoder decoder_;
  Budget budget_;
  std::size_t pictureBytes_ = 0, soundBytes_ = 0;
  std::set<std::string, std::less<>> countedPictures_;  // sheets whose picture is counted
};

}  // namespace eng
