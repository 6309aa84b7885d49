#include "app/App.h"

#include <ostream>
#include <system_error>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "engine/assets/DataError.h"

namespace app {

namespace {

int usageError(std::ostream& err, const std::string& why) {
  err << "spellward: " << why << "\n"
      << "Try 'spellward --help'.\n";
  return kExitUsage;
}

}  // namespace

std::filesystem::path defaultAssetsDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    for (fs::path candidate : {dir / ".." / "share" / "spellward" / "assets", dir / "assets"})
      if (fs::is_directory(candidate / "scenes", ec)) return candidate.lexically_normal();
  }
  return SPELLWARD_SOURCE_ASSETS;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const StatusProbe& probe) {
  ParsedOptions parsed = parseOptions(args);
  switch (parsed.action) {
    case ParsedOptions::Action::Help:
      out << usage();
      return kExitOk;
    case ParsedOptions::Action::Version:
      out << "spellward " << SPELLWARD_VERSION << "\n";
      return kExitOk;
    case ParsedOptions::Action::UsageError:
      return usageError(err, parsed.error);
    case ParsedOptions::Action::Run:
      break;
  }
  const Options& o = parsed.options;
  if (!o.headless)
    return usageError(err,
                      "the windowed game is not built yet: this build has no window, drawing or "
                      "sound back end. Run it with --headless (and --seconds S) instead");

  std::filesystem::path assets =
      o.assets.empty() ? defaultAssetsDir() : std::filesystem::path(o.assets);
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec))
    return usageError(err, "--assets: no such folder: " + assets.string());

  try {
    RunSummary s = runHeadless(o, assets, probe);
    out << formatSummary(s) << "\n";
    if (o.bench) out << formatBench(s) << "\n";
    return kExitOk;
  } catch (const eng::DataError& e) {
    err << "spellward: bad data in " << assets.string() << ": " << e.what() << "\n";
  } catch (const std::exception& e) {
    err << "spellward: the run failed: " << e.what() << "\n";
  }
  return kExitError;
}

}  // namespace app
