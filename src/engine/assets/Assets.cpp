/*
 * Each look-up here goes through the same steps: the map for its kind is searched, then the name
 * is checked, the file read and parsed, its content validated, and the result stored last, so a
 * load that throws caches nothing. The public look-ups use the file itself as the error place,
 * while their ...At counterparts take the place where the name was written. They call one another
 * as data refers to data: graphs look up sprites, sprites their sheets, and templates other
 * templates. Bytes come through read, which prefers provided content to the disk. Scenes are built
 * anew on every call, and pictures are read again each time although they are counted once.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/assets/AnimGraphReader.h"
#include "engine/assets/JsonNode.h"
#include "engine/assets/LayerSettings.h"
#include "engine/assets/ObjectReader.h"
#include "engine/assets/OggHeader.h"
#include "engine/assets/SpriteSheetReader.h"
#include "engine/assets/WavHeader.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> searchOrder(const fs::path& root, const std::vector<fs::path>& generated) {
  std::vector<fs::path> all{root};
  all.insert(all.end(), generated.begin(), generated.end());
  return all;
}

/// The "name" of a file's top object, which must be the file's own name.
void checkOwnName(const JsonNode& root, std::string_view name) {
  // The message is placed at the name field, not at the top of the file, so it points to the value
  // to change.
  JsonNode n = root.at("name");
  if (n.string() != name)
    n.fail("the file's own name \"" + std::string(name) + "\", got \"" + n.string() + "\"");
}

/// "512 MB", "1.5 MB", "20 KB", "300 bytes".
std::string sizeText(double bytes) {
  // The unit is picked before rounding, so 1048575 bytes is still below 1 << 20 and comes out as
  // "1024 KB", not "1 MB".
  char buf[32];
  if (bytes >= 1 << 20)
    std::snprintf(buf, sizeof buf, "%.1f MB", bytes / (1 << 20));
  else if (bytes >= 1 << 10)
    std::snprintf(buf, sizeof buf, "%.1f KB", bytes / (1 << 10));
  else
    std::snprintf(buf, sizeof buf, "%.0f bytes", bytes);
  std::string out = buf;
  // Only a zero decimal followed by the space is cut, and the space stays: "512.0 MB" becomes "512
  // MB", while "1.5 MB" is left alone.
  if (auto zero = out.find(".0 "); zero != std::string::npos) out.erase(zero, 2);
  return out;
}

/// Fails at `at` unless `cost` more bytes of `kind` fit in `budget` beside `used`.
void spend(std::size_t& used, double cost, std::size_t budget, const char* kind,
           const std::string& what, const DataPlace& at) {
  // The sum is made in double, so a huge cost cannot wrap around std::size_t and slip under the
  // budget. An exact fit passes: with 500 MB used of 512 MB, 12 MB more is accepted and 16 MB is
  // refused. On refusal `used` keeps its old value, because the addition comes after the check.
  if (static_cast<double>(used) + cost > static_cast<double>(budget))
    at.fail(std::string(kind) + " that fit in the budget of " + sizeText(budget) + " for decoded " +
            kind + ", but " + what + " takes " + sizeText(cost) + " beside the " + sizeText(used) +
            " decoded before it");
  used += static_cast<std::size_t>(cost);
}

std::string frameList(const SpriteSheet& s) {
  // Keeps the error message short for large sheets: with 13 frames, twelve names are listed and
  // then ", ...".
  constexpr std::size_t kShown = 12;
  std::string out;
  for (std::size_t i = 0; i < s.frames.size() && i < kShown; ++i)
    out += (i ? ", " : "") + s.frames[i].name;
  if (s.frames.size() > kShown) out += ", ...";
  return out.empty() ? "it has none" : out;
}

/// Pops the template being loaded however its loading ends.
class LoadingGuard {
 public:
  // The guard holds a reference, so the stack must outlive it. If push_back throws, the destructor
  // does not run and nothing is popped.
  LoadingGuard(std::vector<std::string>& stack, std::string name) : stack_(stack) {
    stack_.push_back(std::move(name));
  }
  // Removes whichever name is last, which is the right one only because guards end in the reverse
  // order of their creation, as nested calls do. A copied guard would pop twice, hence the deleted
  // copies.
  ~LoadingGuard() { stack_.pop_back(); }
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;

 private:
  std::vector<std::string>& stack_;
};

}  // namespace

// guard_ is declared before root_ and generated_ in the class, so it is initialised first, while
// both parameters still hold their values. Moving it below them in the class would build the
// search order from moved-from paths.
Assets::Assets(fs::path root, std::vector<fs::path> generated)
    : guard_(searchOrder(root, generated)),
      root_(std::move(root)),
      generated_(std::move(generated)) {}

Assets::~Assets() = default;

// Providing the same file again replaces its content, but anything already cached from it stays as
// it was loaded.
void Assets::provide(std::string file, std::string content) {
  provided_[std::move(file)] = std::move(content);
}

fs::path Assets::resolve(std::string_view relative, const std::string& file,
                         const std::string& jsonPath) const {
  return guard_.resolve(relative, DataPlace{file, jsonPath});
}

// Tells a missing file from an unreadable one: the first gives nullopt and leaves the decision to
// the caller, the second fails at `from`.
std::optional<std::string> Assets::read(const std::string& file, const DataPlace& from,
                                        std::size_t limit) const {
  // substr stops at the end of the text, so a limit above its length gives all of it.
  if (auto it = provided_.find(file); it != provided_.end()) return it->second.substr(0, limit);
  auto path = guard_.findFile(file, from);
  if (!path) return std::nullopt;
  // A regular file (findFile saw to that), so its size is known before reading it.
  std::ifstream in(*path, std::ios::binary | std::ios::ate);
  // The stream was opened at its end, so tellg gives the file's size; -1 stands for a stream that
  // did not open or cannot tell.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) from.fail("a readable file " + file);
  // The buffer is capped by the limit before it is allocated, so asking for a header costs a
  // header's bytes even if the picture takes megabytes. An empty file gives an empty string.
  std::string bytes(std::min(static_cast<std::size_t>(size), limit), '\0');
  in.seekg(0);
  // A read that comes up short sets the stream's fail state, for instance when the file shrank
  // after its size was taken.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    from.fail("a readable file " + file);
  return bytes;
}

// --- templates ---------------------------------------------------------------------------

const Template& Assets::templ(std::string_view name) {
  // No data asked for this name, so errors about it are placed at the file it would be in.
  return templateAt(name, {"templates/" + std::string(name) + ".json", ""});
}

const Template& Assets::templateAt(std::string_view name, const DataPlace& from) {
  if (auto it = templates_.find(name); it != templates_.end()) return *it->second;
  PathGuard::checkPlainName(name, "template", from);
  std::string key(name);
  // A template still loading is not in templates_ yet, so without this check a circle of templates
  // would recurse without end.
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
    std::string chain;
    // The chain starts at the first occurrence of the name. With X, A and B loading and A asked
    // for again, the message reads "A -> B -> A" and leaves out X, which is not part of the
    // circle.
    for (auto it = std::find(loading_.begin(), loading_.end(), key); it != loading_.end(); ++it)
      chain += *it + " -> ";
    from.fail("a template that does not contain itself, but " + chain + key);
  }
  std::string file = "templates/" + key + ".json";
  auto text = read(file, from);
  if (!text) from.fail("an existing template file " + file);
  // Must be in place before the content is read, since readTemplate can come back to templateAt
  // for the templates inside this one.
  LoadingGuard guard(loading_, key);
  auto tpl = readTemplate(key, file, *text);
  // Entries are held by pointer and stay in the map, so the reference remains valid while other
  // templates are added.
  return *templates_.emplace(key, std::move(tpl)).first->second;
}

std::unique_ptr<Template> Assets::readTemplate(const std::string& name, const std::string& file,
                                               const std::string& text) {
  nlohmann::json doc = JsonNode::parse(text, file);
  JsonNode root(doc, {file, ""});
  root.expectObject();
  checkOwnName(root, name);
  // Loads a template named in the content on demand; passing the place of that mention makes a bad
  // name fail where it is written.
  ObjectReader reader(*this, [this](const std::string& n, const JsonNode& at) -> const Template& {
    return templateAt(n, at.place());
  });
  auto tpl = std::make_unique<Template>();
  tpl->name = name;
  reader.readObject(root, tpl->objects);
  return tpl;
}

// --- scenes ------------------------------------------------------------------------------

std::unique_ptr<Scene> Assets::loadScene(std::string_view name, Services& services) {
  std::string file = "scenes/" + std::string(name) + ".json";
  DataPlace self{file, ""};
  PathGuard::checkPlainName(name, "scene", self);
  auto text = read(file, self);
  if (!text) self.fail("an existing scene file " + file);
  nlohmann::json doc = JsonNode::parse(*text, file);
  JsonNode root(doc, self);
  root.allowOnly({"name", "objects"});
  checkOwnName(root, name);

  ObjectReader reader(*this, [this](const std::string& n, const JsonNode& at) -> const Template& {
    return templateAt(n, at.place());
  });
  ObjectReader::Objects made;
  // These are bare pointers to objects collected in `made`, so `made` must live until the scene
  // has been built.
  std::vector<const Object*> roots;
  for (const JsonNode& o : root.at("objects").items()) {
    o.expectObject();
    roots.push_back(o.has("template") ? &reader.readPlacement(o, made)
                                      : &reader.readObject(o, made));
  }
  // The scene's own "#name" references must find an object of the scene; those inside
  // placed templates may also mean objects their copies will meet later.
  for (const auto& ref : reader.objectRefs()) {
    // The search covers `made` rather than `roots`, and any object with the name will do; order
    // does not matter, so a reference may name an object listed later in the file.
    bool found =
        std::any_of(made.begin(), made.end(), [&](const auto& o) { return o->name() == ref.name; });
    if (!found) ref.place.fail("an object named \"" + ref.name + "\" in the scene");
  }

  auto scene = std::make_unique<Scene>(std::string(name), &services);
  // DataError has to be caught first: it is itself a std::exception, and the second handler would
  // replace its precise place with the top of the scene file.
  try {
    scene->build(roots);
  } catch (const DataError&) {
    throw;
  } catch (const std::exception& e) {
    self.fail(std::string("objects that can be placed in a scene: ") + e.what());
  }
  // Runs after build because a component may look for what it needs anywhere in the finished
  // scene. An empty answer means nothing is missing; the first other answer fails, and the scene
  // is destroyed on the way out.
  for (const Object* o : scene->objects())
    for (const auto& c : o->components()) {
      std::string missing = c->missingInScene(*scene);
      if (!missing.empty())
        self.fail(missing + " (needed by " + c->className() + " on \"" + o->name() + "\")");
    }
  return scene;
}

// --- animation graphs, sprite sheets, sounds ------------------------------------------------

const AnimGraph& Assets::animGraph(std::string_view name) {
  return graphAt(name, {"anim/" + std::string(name) + ".json", ""});
}

const AnimGraph& Assets::graphAt(std::string_view name, const DataPlace& from) {
  if (auto it = graphs_.find(name); it != graphs_.end()) return *it->second;
  PathGuard::checkPlainName(name, "animation graph", from);
  std::string file = "anim/" + std::string(name) + ".json";
  auto text = read(file, from);
  if (!text) from.fail("an existing animation graph file " + file);
  nlohmann::json doc = JsonNode::parse(*text, file);
  JsonNode root(doc, {file, ""});
  root.expectObject();
  checkOwnName(root, name);
  // The frame found is thrown away: the call is made for its failure, and as a side effect it
  // loads and caches the sheets the graph uses.
  auto graph = std::make_unique<AnimGraph>(AnimGraphReader::read(
      root, [this](const std::string& ref, const JsonNode& at) { spriteAt(ref, at.place()); }));
  return *graphs_.emplace(std::string(name), std::move(graph)).first->second;
}

const SpriteSheet& Assets::spriteSheet(std::string_view name) {
  return sheetAt(name, {"sprites/" + std::string(name) + ".json", ""});
}

const SpriteSheet& Assets::sheetAt(std::string_view name, const DataPlace& from) {
  if (auto it = sheets_.find(name); it != sheets_.end()) return *it->second;
  PathGuard::checkPlainName(name, "sprite sheet", from);
  std::string file = "sprites/" + std::string(name) + ".json";
  auto text = read(file, from);
  if (!text) from.fail("an existing sprite sheet file " + file);
  nlohmann::json doc = JsonNode::parse(*text, file);
  JsonNode root(doc, {file, ""});
  root.expectObject();
  checkOwnName(root, name);
  // The picture itself may not exist yet (the build draws it); its path must stay inside.
  auto sheet = std::make_unique<SpriteSheet>(SpriteSheetReader::read(
      root,
      [this](const std::string& path, const JsonNode& at) { guard_.resolve(path, at.place()); }));
  // One that does exist is held to its frames now; a later one when it is drawn.
  if (auto head = read(sheet->image, {file, "/image"}, PngHeader::kSize))
    checkPicture(*sheet, *head);
  return *sheets_.emplace(std::string(name), std::move(sheet)).first->second;
}

// Needs only the first bytes of the picture, so it serves both the early check while a sheet loads
// and the full one in picture().
PngHeader Assets::checkPicture(const SpriteSheet& sheet, std::string_view head) const {
  const std::string file = "sprites/" + sheet.name + ".json";
  PngHeader h = PngHeader::read(head, sheet.image, {file, "/image"});
  SpriteSheetReader::checkFrames(sheet, h.width, h.height, file);
  return h;
}

Assets::Picture Assets::picture(const SpriteSheet& sheet) {
  // Room for the largest picture stored without compression, and no more: the file is read
  // into memory before it is decoded.
  constexpr std::size_t kMaxBytes = std::size_t{PngHeader::kMaxSide} * PngHeader::kMaxSide * 5;
  const DataPlace at{"sprites/" + sheet.name + ".json", "/image"};
  // The one extra byte tells a file of exactly kMaxBytes, which passes, from a longer one, which
  // comes back as kMaxBytes + 1 and is refused without its remainder being read.
  auto bytes = read(sheet.image, at, kMaxBytes + 1);
  if (!bytes)
    at.fail("an existing picture " + sheet.image + " (" + guard_.resolve(sheet.image, at).string() +
            ")");
  if (bytes->size() > kMaxBytes)
    at.fail("a picture " + sheet.image + " of at most " + std::to_string(kMaxBytes >> 20) + " MB");
  PngHeader h = checkPicture(sheet, *bytes);
  if (!countedPictures_.contains(sheet.name)) {
    // Starting with 4.0 keeps the product in double, clear of int overflow. A 1024x512 picture
    // costs 2097152 bytes, or 2 MB.
    const double cost = 4.0 * h.width * h.height;
    spend(pictureBytes_, cost, budget_.pictureBytes, "pictures",
          sheet.image + " (" + std::to_string(h.width) + "x" + std::to_string(h.height) + " px)",
          at);
    // Marked only after spend accepted it, so a refused picture is not taken for a counted one the
    // next time.
    countedPictures_.insert(sheet.name);
  }
  return {std::move(*bytes), h.width, h.height};
}

const SpriteFrame& Assets::sprite(std::string_view ref) {
  auto slash = ref.find('/');
  // This part is used only for the error place. A ref without a slash is taken whole here and
  // refused in spriteAt.
  std::string sheet(ref.substr(0, slash == std::string_view::npos ? ref.size() : slash));
  return spriteAt(ref, {"sprites/" + sheet + ".json", ""});
}

const SpriteFrame& Assets::spriteAt(std::string_view ref, const DataPlace& from) {
  // The first slash divides the two names, so "a/b/c" means frame "b/c" of sheet "a". An empty
  // frame name is refused here; an empty sheet name goes on to sheetAt.
  auto slash = ref.find('/');
  if (slash == std::string_view::npos || slash + 1 == ref.size())
    from.fail("a sprite named \"sheet/frame\", got \"" + std::string(ref) + "\"");
  const SpriteSheet& sheet = sheetAt(ref.substr(0, slash), from);
  std::string_view frame = ref.substr(slash + 1);
  if (const SpriteFrame* f = sheet.frame(frame)) return *f;
  // fail never returns, which is why no return follows it.
  from.fail("a frame \"" + std::string(frame) + "\" in sprite sheet \"" + sheet.name +
            "\" (frames: " + frameList(sheet) + ")");
}

const SoundClip& Assets::sound(std::string_view name) {
  return soundAt(name, {"sounds/" + std::string(name) + ".wav", ""});
}

const SoundClip& Assets::soundAt(std::string_view name, const DataPlace& from) {
  if (auto it = sounds_.find(name); it != sounds_.end()) return *it->second;
  PathGuard::checkPlainName(name, "sound", from);
  // A sound is a WAV file, or an Ogg Vorbis one (the browser's copy keeps its music so); the
  // one that is there is read, and both at once would leave it unclear which one plays.
  const std::string wav = "sounds/" + std::string(name) + ".wav";
  const std::string ogg = "sounds/" + std::string(name) + ".ogg";
  // A provided file gets a path under the root although nothing need exist there; its content is
  // read from memory below.
  auto place = [&](const std::string& file) -> std::optional<std::string> {
    if (provided_.contains(file)) return (root_ / file).string();
    if (auto path = guard_.findFile(file, from)) return path->string();
    return std::nullopt;
  };
  // Both names are looked up even when the first is found, since the clash can only be seen with
  // both answers.
  const std::optional<std::string> wavPath = place(wav), oggPath = place(ogg);
  if (wavPath && oggPath)
    from.fail("one sound file for '" + std::string(name) + "', but there are both " + wav +
              " and " + ogg);
  if (!wavPath && !oggPath)
    from.fail("an existing sound file " + wav + " (or " + ogg +
              ") in the assets folder or a generated folder");
  const bool isWav = wavPath.has_value();
  const std::string& file = isWav ? wav : ogg;
  auto clip = std::make_unique<SoundClip>();
  clip->name = std::string(name);
  clip->path = isWav ? *wavPath : *oggPath;
  std::unique_ptr<std::istream> in;
  if (auto it = provided_.find(file); it != provided_.end())
    in = std::make_unique<std::istringstream>(it->second);
  else
    in = std::make_unique<std::ifstream>(clip->path, std::ios::binary);
  if (!*in) from.fail("a readable sound file " + file);
  // The samples as stored (decoded, for a compressed file), and as the mixer plays them:
  // both are held while it is converted.
  double storedBytes = 0;
  if (isWav) {
    const WavHeader header = WavHeader::read(*in, file);
    clip->length = header.seconds();
    clip->sampleRate = header.sampleRate;
    clip->channels = header.channels;
    storedBytes = header.dataBytes;
  } else {
    const OggHeader header = OggHeader::read(*in, file);
    clip->length = header.seconds();
    clip->sampleRate = header.sampleRate;
    clip->channels = header.channels;
    storedBytes = static_cast<double>(header.decodedBytes());
  }
  // Bytes for one second at 44100 samples, 2 channels and 2 bytes each: 176400. A 10-second WAV in
  // 16-bit mono at 22050 Hz thus costs 441000 bytes stored plus 1764000 played.
  constexpr double kPlayedBytesPerSecond = 44100.0 * 2 * 2;
  // Charged from the header alone, so a sound over the budget is refused before the decoder sees
  // it.
  spend(soundBytes_, storedBytes + kPlayedBytesPerSecond * clip->length, budget_.soundBytes,
        "sounds", file, from);
  if (decoder_) {
    // The stream above served the header; the decoder needs the whole file, so it is read here
    // from the start. If the decoder throws, the clip is not cached.
    auto bytes = read(file, from);
    if (!bytes) from.fail("an existing sound file " + file);
    decoder_(*clip, *bytes, file);
  }
  return *sounds_.emplace(std::string(name), std::move(clip)).first->second;
}

// --- layers ------------------------------------------------------------------------------

void Assets::loadLayers() {
  const std::string file = "layers.json";
  DataPlace self{file, ""};
  auto text = read(file, self);
  if (!text) self.fail("an existing file " + file + " in the assets folder");
  nlohmann::json doc = JsonNode::parse(*text, file);
  // apply runs only once the whole file has been read, so an error in it leaves the layer matrix
  // untouched.
  LayerSettings::read(JsonNode(doc, self)).apply();
}

}  // namespace eng
