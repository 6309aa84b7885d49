/*
 * Checks the first 33 bytes of a picture and copies its size and pixel format out of them. The
 * order matters: signature, then length, then the chunk's own fields, since the fixed offsets up
 * to 28 may be read only once the length is known. Each failure goes through one lambda that puts
 * the picture's name before what was expected.
 */
#include "engine/assets/PngHeader.h"

#include <cstdint>

namespace eng {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::uint32_t kIhdrLength = 13;

// Most significant byte first: 00 00 01 00 gives 256. Without the unsigned char step, a byte from
// 0x80 up could be sign-extended and spoil the higher bits.
std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

/// The bit depths PNG allows for each colour type; none for a colour type it does not know.
bool depthAllowed(int colorType, int depth) {
  switch (colorType) {
    case 0:  // grey
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:  // palette
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:  // RGB
    case 4:  // grey and alpha
    case 6:  // RGBA
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

}  // namespace

PngHeader PngHeader::read(std::string_view bytes, const std::string& picture,
                          const DataPlace& where) {
  auto fail = [&](const std::string& expected) {
    where.fail("a PNG picture " + picture + ": " + expected);
  };
  if (bytes.size() < kSignature.size() || bytes.substr(0, kSignature.size()) != kSignature)
    fail("the PNG signature at its start");
  // These bytes include the chunk's checksum, which must be present but is not compared.
  if (bytes.size() < kSize) fail("a whole IHDR chunk after the signature, but the file ends");
  if (bigEndian32(bytes, 8) != kIhdrLength || bytes.substr(12, 4) != "IHDR")
    fail("an IHDR chunk of 13 bytes first");
  const std::uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
  // Compared while still unsigned, so a claim of 4294967295 is refused here and the casts to int
  // below cannot overflow.
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
    fail("a size of 1 to " + std::to_string(kMaxSide) + " px a side, but its header says " +
         std::to_string(w) + "x" + std::to_string(h));
  PngHeader out;
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.bitDepth = static_cast<unsigned char>(bytes[24]);
  out.colorType = static_cast<unsigned char>(bytes[25]);
  if (!depthAllowed(out.colorType, out.bitDepth))
    fail("a colour type and bit depth PNG allows, got colour type " +
         std::to_string(out.colorType) + " at " + std::to_string(out.bitDepth) + " bits");
  // Compression and filtering have only method 0; interlacing may be 0 (none) or 1 (Adam7).
  if (bytes[26] != 0 || bytes[27] != 0 || (bytes[28] != 0 && bytes[28] != 1))
    fail("the standard compression, filtering and interlacing");
  return out;
}

}  // namespace eng
