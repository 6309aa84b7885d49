/*
 * Turns a list of arguments into one of three actions: show the help, list the catalogue, or
 * render each of its sounds to a WAV file. The whole line is parsed and checked before anything is
 * done, and then help wins over listing and listing over writing. Text goes to the streams the
 * caller passes in. The result is 0 on success, 2 for a refused line and 1 when writing fails.
 */
#include "Cli.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <string>

#include "Catalogue.h"
#include "WavFile.h"

namespace sfx {

namespace {

constexpr std::string_view kUsage =
    "usage: sfxgen --out DIR [--stats]   write every sound as DIR/<name>.wav\n"
    "       sfxgen --list                the sounds' names and lengths\n"
    "       sfxgen --help                this text\n";

struct Options {
  std::string out;
  bool list = false;
  bool stats = false;
  bool help = false;
};

// Fills `o`; returns an error message, empty when the line is good.
std::string parse(std::span<const std::string_view> args, Options& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    if (a == "--out") {
      // A following flag does not count as a folder, so "--out --stats" is an error instead of
      // writing into a folder named --stats.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--"))
        return "--out needs a folder";
      // An empty folder was refused just above, so a non-empty one here means the flag has been
      // seen before.
      if (!o.out.empty()) return "--out given twice";
      // Moving i on skips the folder, which would otherwise be read as an unknown argument.
      o.out = std::string(args[++i]);
    } else if (a == "--list") {
      o.list = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      return "unknown argument '" + std::string(a) + "'";
    }
  }
  // Help comes before the checks on combinations, so "--help --stats" is accepted. An unknown
  // argument has already returned its error by this point, even beside --help.
  if (o.help) return "";
  if (o.list && !o.out.empty()) return "--list and --out do not go together";
  if (o.stats && o.out.empty()) return "--stats goes with --out";
  if (!o.list && o.out.empty()) return "nothing to do: give --out DIR or --list";
  return "";
}

const char* shapeName(Shape s) { return s == Shape::Loop ? "loop" : "one-shot"; }

void list(std::ostream& out) {
  out << std::fixed << std::setprecision(3);
  for (const SoundSpec& s : catalogue())
    out << std::left << std::setw(14) << s.name << std::right << std::setw(8) << s.seconds << " s  "
        << shapeName(s.shape) << '\n';
}

void printStats(std::ostream& out, const SoundSpec& recipe, const Track& t, std::uintmax_t bytes) {
  // A width holds for one item only and is set again for each column, while the precision stays
  // until changed: three decimals for the length, two for the levels.
  out << std::fixed << std::setprecision(3) << std::left << std::setw(14) << recipe.name
      << std::right << std::setw(8) << t.seconds() << " s  peak " << std::setprecision(2)
      << std::setw(6) << toDb(t.peak()) << " dBFS  rms " << std::setw(6) << toDb(t.rms())
      << " dBFS  " << bytes << " bytes\n";
}

int write(const Options& o, std::ostream& out, std::ostream& err) {
  auto started = std::chrono::steady_clock::now();
  std::filesystem::path dir(o.out);
  std::uintmax_t total = 0;
  // The first failure ends the run without a summary, and files written before it stay in the
  // folder.
  try {
    std::filesystem::create_directories(dir);
    for (const SoundSpec& recipe : catalogue()) {
      Track track = render(recipe);
      std::filesystem::path file = dir / (std::string(recipe.name) + ".wav");
      writeWav(file, track);
      // The size is read back from disk, so writeWav has to be done with the file when it returns.
      // A failure here throws and ends in the handler below.
      std::uintmax_t bytes = std::filesystem::file_size(file);
      total += bytes;
      if (o.stats) printStats(out, recipe, track, bytes);
    }
  } catch (const std::exception& e) {
    err << "sfxgen: " << e.what() << '\n';
    return 1;
  }
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  out << "sfxgen: " << catalogue().size() << " sounds, " << total << " bytes in " << dir.string()
      << " (" << std::fixed << std::setprecision(2) << took.count() << " s)\n";
  return 0;
}

}  // namespace

int runCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  Options o;
  if (std::string problem = parse(args, o); !problem.empty()) {
    err << "sfxgen: " << problem << '\n' << kUsage;
    return 2;
  }
  if (o.help) {
    out << kUsage;
    return 0;
  }
  if (o.list) {
    list(out);
    return 0;
  }
  // With help and list ruled out, parse has made sure that a folder was given.
  return write(o, out, err);
}

}  // namespace sfx
