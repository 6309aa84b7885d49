// icongen: the program's icon, the mage's portrait as the hero choice shows it, written at
// each size a desktop asks for as DIR/<n>x<n>/apps/spellward.png.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Catalog.h"
#include "Image.h"
#include "Resample.h"

namespace {

constexpr const char* kUsage = "usage: icongen --out DIR SIZE...  (each SIZE 16 to 1024 px)\n";

art::Image portrait() {
  const std::vector<art::Sheet> sheets = art::Catalog::all();
  const art::Sheet* ui = art::Catalog::find(sheets, "ui");
  // A missing sheet and a missing animation both end in the throw below, which main reports before
  // returning 1.
  if (ui)
    for (const art::Animation& a : ui->animations())
      if (a.name == "portrait_mage") return art::Image::fromCanvas(a.draw(0));
  throw std::runtime_error("the art has no ui/portrait_mage_0 to make the icon from");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The shortest good line has three arguments: the flag, the folder and one size.
  if (args.size() < 3 || args[0] != "--out") {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::vector<int> sizes;
  for (size_t i = 2; i < args.size(); ++i) {
    int n = 0;
    try {
      n = std::stoi(args[i]);
    } catch (const std::exception&) {
    }
    // Printing the number back and comparing catches what stoi lets through: "32px" and "032" both
    // parse as 32, but neither equals "32". Text that does not parse leaves n at 0, which the
    // lower bound refuses.
    if (n < 16 || n > 1024 || std::to_string(n) != args[i]) {
      std::fprintf(stderr, "icongen: a size is a whole number of pixels, 16 to 1024, got '%s'\n%s",
                   args[i].c_str(), kUsage);
      return 2;
    }
    sizes.push_back(n);
  }
  // Every size has been checked by now, so a bad one at the end of the line leaves no folders
  // behind.
  try {
    const art::Image src = portrait();
    // Each size is made from the same source picture, not from the size before it, so rounding
    // does not build up and the order of sizes does not matter.
    for (int n : sizes) {
      const std::filesystem::path dir =
          std::filesystem::path(args[1]) / (std::to_string(n) + "x" + std::to_string(n)) / "apps";
      std::filesystem::create_directories(dir);
      icon::resampled(src, n, n).savePng((dir / "spellward.png").string());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "icongen: %s\n", e.what());
    return 1;
  }
  return 0;
}
