/*
 * Builds the whole file in memory, a 44-byte header and then the samples, before touching the
 * disk. The put helpers append each number low byte first, whatever the host's byte order.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace sfx {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void putId(std::vector<std::uint8_t>& out, const char (&id)[5]) {
  // Four characters only: the literal's closing NUL must not reach the file.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Track& track) {
  constexpr std::uint32_t kBytesPerSample = 2;
  auto dataBytes = static_cast<std::uint32_t>(track.size() * kBytesPerSample);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putId(out, "RIFF");
  // RIFF counts what follows this field: the 44 header bytes less the 8 of the id and the size
  // itself.
  put32(out, 36 + dataBytes);
  putId(out, "WAVE");
  putId(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  const auto rate = static_cast<std::uint32_t>(track.rate());
  put32(out, rate);
  put32(out, rate * kBytesPerSample);
  put16(out, kBytesPerSample);
  put16(out, 16);
  putId(out, "data");
  put32(out, dataBytes);
  for (float s : track.samples()) {
    // Scaling by 32767 keeps +1 within 16 bits, where 32768 would not fit; 0.5 becomes 16383.5 and
    // rounds to 16384.
    long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out,
          static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
  }
  return out;
}

void writeWav(const std::filesystem::path& path, const Track& track) {
  auto bytes = encodeWav(track);
  std::filesystem::path temp = path;
  temp += ".part";
  {
    // The stream lives in its own scope so that it is closed before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec)
    throw std::runtime_error("cannot move " + temp.string() + " to " + path.string() + ": " +
                             ec.message());
}

}  // namespace sfx
