// artgen: draws every sprite sheet of the game from code and writes it as the engine reads it.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Catalog.h"
#include "ContactSheet.h"
#include "SheetPacker.h"
#include "SheetWriter.h"

namespace {

// Command-line program that turns its arguments into Options, picks sheets from the catalogue and
// then lists, writes or previews them. Control goes from main through parse to run, which packs
// the chosen sheets once and hands the same packed result to the writer and the preview. Mistakes
// in the arguments travel as BadArguments and end with code 2, other standard exceptions with code
// 1.
constexpr const char* kUsage =
    "usage: artgen [--out DIR] [--preview FILE] [--list] [--sheet NAME]...\n"
    "  --out DIR       write every sheet as DIR/<sheet>.png and DIR/<sheet>.json\n"
    "  --preview FILE  write one PNG showing the sheets scaled x2 on a grey ground\n"
    "  --list          print every sheet and frame (sheet/frame WxH)\n"
    "  --zoom N        preview scale, 1 to 8 (default 2)\n"
    "  --sheet NAME    only this sheet (may be given more than once)\n"
    "  --help          this text\n";

struct Options {
  std::optional<std::string> out, preview;
  bool list = false, help = false;
  int zoom = 2;
  std::vector<std::string> only;
};

// Not derived from std::exception, so main can tell a usage mistake from a failure while working.
// Thrown by parsing and also by chosenSheets.
struct BadArguments {
  std::string message;
};

int zoomValue(const std::string& s) {
  if (s.size() == 1 && s[0] >= '1' && s[0] <= '8') return s[0] - '0';
  throw BadArguments{"--zoom takes a whole number from 1 to 8, got '" + s + "'"};
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it as an option. One
    // that starts with two dashes counts as missing: "--out --list" is refused instead of writing
    // to a folder called "--list".
    auto value = [&]() -> std::string {
      if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0)
        throw BadArguments{a + " needs a value"};
      return argv[++i];
    };
    if (a == "--out")
      o.out = value();
    else if (a == "--preview")
      o.preview = value();
    else if (a == "--zoom")
      o.zoom = zoomValue(value());
    else if (a == "--sheet")
      o.only.push_back(value());
    else if (a == "--list")
      o.list = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else
      throw BadArguments{"unknown argument '" + a + "'"};
  }
  // Options such as --sheet or --zoom alone produce nothing, so they do not count as work.
  if (!o.help && !o.list && !o.out && !o.preview)
    throw BadArguments{"nothing to do: give --out DIR, --preview FILE or --list"};
  return o;
}

std::vector<art::Sheet> chosenSheets(const Options& o) {
  std::vector<art::Sheet> all = art::Catalog::all();
  if (o.only.empty()) return all;
  std::vector<art::Sheet> out;
  // Sheets come out in the order they were named, and a name given twice yields the sheet twice.
  for (const std::string& name : o.only) {
    const art::Sheet* s = art::Catalog::find(all, name);
    if (!s) throw BadArguments{"no sheet named '" + name + "' (see --list)"};
    out.push_back(*s);
  }
  return out;
}

void list(const std::vector<art::Sheet>& sheets) {
  for (const art::Sheet& s : sheets)
    for (const art::Animation& a : s.animations())
      for (int i = 0; i < a.frames; ++i)
        std::printf("%s/%s_%d %dx%d\n", s.name().c_str(), a.name.c_str(), i, a.w, a.h);
}

int run(const Options& o) {
  const std::vector<art::Sheet> sheets = chosenSheets(o);
  if (o.list) list(sheets);
  // A plain --list ends here, before any packing.
  if (!o.out && !o.preview) return 0;
  const auto start = std::chrono::steady_clock::now();
  std::vector<art::PackedSheet> packed;
  // Everything is packed before the first file is written, so a sheet that pack refuses stops the
  // run with no output.
  for (const art::Sheet& s : sheets) packed.push_back(art::SheetPacker::pack(s));
  std::uintmax_t bytes = 0;
  size_t frames = 0;
  if (o.out) {
    std::filesystem::create_directories(*o.out);
    for (const art::PackedSheet& p : packed) {
      bytes += art::SheetWriter::write(p, *o.out);
      frames += p.frames.size();
    }
  }
  if (o.preview) art::ContactSheet::make(packed, o.zoom).savePng(*o.preview);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (o.out)
    std::printf("artgen: %zu sheets, %zu frames, %ju bytes in %.2f s -> %s\n", packed.size(),
                frames, bytes, seconds, o.out->c_str());
  if (o.preview) std::printf("artgen: preview -> %s\n", o.preview->c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = parse(argc, argv);
    if (o.help) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    return run(o);
  } catch (const BadArguments& e) {
    // Usage goes to the error stream here but to standard output for --help, where it is the
    // requested result.
    std::fprintf(stderr, "artgen: %s\n%s", e.message.c_str(), kUsage);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
}
