/*
 * Turns a packed sheet into a PNG and a JSON text that gives the rectangle and pivot of each frame
 * in it.
 */
#include "SheetWriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Image.h"

namespace art {
namespace {

// Six significant digits keep pivots short: 16 / 48 is written as 0.333333 and 32 / 128 as 0.25.
std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", double(v));
  return buf;
}

}  // namespace

std::string SheetWriter::json(const PackedSheet& sheet) {
  std::ostringstream o;
  o << "{\n  \"name\": \"" << sheet.name << "\",\n  \"image\": \"sprites/" << sheet.name
    << ".png\",\n  \"pixelsPerUnit\": " << sheet.pixelsPerUnit << ",\n  \"frames\": [\n";
  for (size_t i = 0; i < sheet.frames.size(); ++i) {
    const PlacedFrame& f = sheet.frames[i];
    o << "    {\"name\": \"" << f.name << "\", \"rect\": [" << f.x << ", " << f.y << ", " << f.w
      << ", " << f.h << "], \"pivot\": [" << number(f.pivot.x) << ", " << number(f.pivot.y) << "]}"
      << (i + 1 < sheet.frames.size() ? "," : "") << "\n";
  }
  o << "  ]\n}\n";
  return o.str();
}

std::uintmax_t SheetWriter::write(const PackedSheet& sheet, const std::filesystem::path& dir) {
  const std::filesystem::path png = dir / (sheet.name + ".png");
  const std::filesystem::path js = dir / (sheet.name + ".json");
  Image::fromCanvas(sheet.image).savePng(png.string());
  const std::string text = json(sheet);
  // Binary mode stops newline translation, so text.size() is also the size on disk.
  std::ofstream out(js, std::ios::binary);
  out << text;
  // Closing flushes the buffer, so a write that fails only then is still seen by the check below.
  out.close();
  if (!out) throw std::runtime_error(js.string() + ": cannot write the sheet description");
  return std::filesystem::file_size(png) + text.size();
}

}  // namespace art
