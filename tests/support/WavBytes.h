#pragma once
// WAV files made on the spot: a PCM header as the test asks for it, then silent samples.
#include <cstdint>
#include <string>

namespace test {

inline void putLe16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
inline void putLe32(std::string& s, std::uint32_t v) {
  putLe16(s, static_cast<std::uint16_t>(v & 0xFFFF));
  putLe16(s, static_cast<std::uint16_t>(v >> 16));
}

/// A WAV file whose "data" chunk holds `dataBytes` zero bytes, whole frames or not; `extra`
/// is a chunk placed before the data.
inline std::string wavWithData(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                               std::uint32_t dataBytes, std::uint16_t format = 1,
                               const std::string& extra = "") {
  const auto block = static_cast<std::uint16_t>(channels * bits / 8);
  std::string body = "WAVEfmt ";
  putLe32(body, 16);
  putLe16(body, format);
  putLe16(body, channels);
  putLe32(body, rate);
  putLe32(body, rate * block);
  putLe16(body, block);
  putLe16(body, bits);
  body += extra;
  body += "data";
  putLe32(body, dataBytes);
  body += std::string(dataBytes, '\0');
  std::string out = "RIFF";
  putLe32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

/// A WAV file of `frames` silent sample frames.
inline std::string wavBytes(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                            std::uint32_t frames, std::uint16_t format = 1,
                            const std::string& extra = "") {
  const auto block = static_cast<std::uint32_t>(channels * bits / 8);
  return wavWithData(rate, channels, bits, frames * block, format, extra);
}

}  // namespace test
