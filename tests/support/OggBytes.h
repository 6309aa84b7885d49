#pragma once
// Ogg Vorbis files made on the spot, as far as their headers go: pages around a Vorbis
// identification header, a page standing for the other headers and one for the sound, whose
// granule position says how many frames the stream holds. Nothing in them decodes; a test of
// real sound uses a file encoded by a real encoder.
#include <cstdint>
#include <string>
#include <vector>

#include "support/WavBytes.h"

namespace test {

inline void putLe64(std::string& s, std::uint64_t v) {
  putLe32(s, static_cast<std::uint32_t>(v & 0xFFFFFFFF));
  putLe32(s, static_cast<std::uint32_t>(v >> 32));
}

struct OggPage {
  unsigned type = 0;  // 1 continued, 2 first, 4 last
  std::uint64_t granule = 0;
  std::uint32_t serial = 7;
  std::string body;
};

/// One page: its header (the checksum left 0: the game does not check it), segment table
/// and body (at most 255 * 255 bytes).
inline std::string oggPage(const OggPage& p, std::uint32_t sequence) {
  std::string s = "OggS";
  s += '\0';
  s += static_cast<char>(p.type);
  putLe64(s, p.granule);
  putLe32(s, p.serial);
  putLe32(s, sequence);
  putLe32(s, 0);
  std::vector<unsigned char> lacing(p.body.size() / 255, 255);
  lacing.push_back(static_cast<unsigned char>(p.body.size() % 255));
  s += static_cast<char>(lacing.size());
  for (unsigned char l : lacing) s += static_cast<char>(l);
  return s + p.body;
}

/// The 30 bytes of a Vorbis identification header.
inline std::string vorbisIdentification(std::uint32_t rate, unsigned channels,
                                        std::uint32_t version = 0) {
  std::string s = "\x01vorbis";
  putLe32(s, version);
  s += static_cast<char>(channels);
  putLe32(s, rate);
  putLe32(s, 0);
  putLe32(s, 64000);
  putLe32(s, 0);
  s += static_cast<char>(0xB8);  // block sizes 256 and 2048
  s += '\x01';                   // framing bit
  return s;
}

/// The pages of a stream, numbered in order.
inline std::string oggFile(const std::vector<OggPage>& pages) {
  std::string s;
  for (std::uint32_t i = 0; i < pages.size(); ++i) s += oggPage(pages[i], i);
  return s;
}

/// A whole stream's headers: `frames` sample frames at `rate` in `channels`.
inline std::vector<OggPage> oggPages(std::uint32_t rate, unsigned channels, std::uint64_t frames) {
  return {{2, 0, 7, vorbisIdentification(rate, channels)},
          {0, 0, 7, std::string(300, 'h')},
          {0, frames / 2, 7, std::string(40, 's')},
          {4, frames, 7, std::string(40, 's')}};
}

inline std::string oggBytes(std::uint32_t rate, unsigned channels, std::uint64_t frames) {
  return oggFile(oggPages(rate, channels, frames));
}

}  // namespace test
