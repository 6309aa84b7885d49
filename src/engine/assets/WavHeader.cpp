/*
 * Walks the chunks of a RIFF file until it has the format and the length of the sound. ChunkReader
 * measures the stream once and checks every read and skip against what is left, so a false length
 * in the file ends in a DataError. WavHeader::read loops over the chunks; readFormat must have
 * filled the header before readData, which divides by its block size and rate. The stream is left
 * at the first sample.
 */
#include "engine/assets/WavHeader.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/DataError.h"

namespace eng {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

class ChunkReader {
 public:
  // Needs a seekable stream: where tellg fails the size becomes 0, and the first read reports the
  // end of the file.
  ChunkReader(std::istream& in, const std::string& file) : in_(in), file_(file) {
    in_.seekg(0, std::ios::end);
    size_ = static_cast<std::uint64_t>(std::max<std::streamoff>(in_.tellg(), 0));
    in_.seekg(0);
  }

  [[noreturn]] void fail(const std::string& expected) const {
    throw DataError(file_, "", "a PCM WAV file: " + expected);
  }
  std::uint64_t position() {
    auto p = in_.tellg();
    // A failed stream counts as standing at its end, so left() gives 0.
    return p < 0 ? size_ : static_cast<std::uint64_t>(p);
  }
  // The min keeps the unsigned difference from wrapping round when the position lies past the end.
  std::uint64_t left() { return size_ - std::min(size_, position()); }

  void bytes(char* out, std::size_t n, const char* what) {
    if (left() < n || !in_.read(out, static_cast<std::streamsize>(n)))
      fail(std::string("the file ends inside ") + what);
  }
  std::uint32_t u32(const char* what) {
    unsigned char b[4];
    bytes(reinterpret_cast<char*>(b), 4, what);
    // Least significant byte first: 44 AC 00 00 gives 44100. The top byte is made unsigned before
    // the shift, since as an int it could run into the sign bit.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  }
  std::uint16_t u16(const char* what) {
    unsigned char b[2];
    bytes(reinterpret_cast<char*>(b), 2, what);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  }
  std::string id(const char* what) {
    char b[4];
    bytes(b, 4, what);
    return std::string(b, 4);
  }
  void skip(std::uint64_t n, const char* what) {
    // Checked before seeking, because a seek past the end need not fail by itself.
    if (left() < n) fail(std::string("the file ends inside ") + what);
    in_.seekg(static_cast<std::streamoff>(n), std::ios::cur);
  }

 private:
  std::istream& in_;
  const std::string& file_;
  std::uint64_t size_ = 0;
};

// Consumes the whole chunk with its padding, so the caller stands at the next chunk header
// afterwards.
void readFormat(ChunkReader& r, std::uint32_t size, WavHeader& h) {
  if (size < 16) r.fail("a \"fmt \" chunk of at least 16 bytes");
  std::uint16_t format = r.u16("the format");
  h.channels = r.u16("the format");
  const std::uint32_t rate = r.u32("the format");
  r.u32("the format");  // bytes per second: follows from the rest
  h.blockAlign = r.u16("the format");
  h.bitsPerSample = r.u16("the format");
  std::uint32_t rest = size - 16;
  if (format == kFormatExtensible) {
    // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes
    // carry the real format tag.
    if (size < 40) r.fail("an extensible \"fmt \" chunk of at least 40 bytes");
    r.skip(8, "the format");
    format = r.u16("the format");
    // The 8 bytes skipped and the 2 of the tag. With a size of 40, rest goes from 24 to 14, the
    // remainder of the GUID.
    rest -= 10;
  }
  // RIFF pads a chunk of odd length with one byte that its size does not count.
  r.skip(rest + (size & 1u), "the format");
  if (format != kFormatPcm) r.fail("PCM samples (format 1), got format " + std::to_string(format));
  if (h.channels < 1) r.fail("at least one channel");
  if (h.channels > WavHeader::kMaxChannels)
    r.fail("mono or stereo sound (1 or 2 channels), got " + std::to_string(h.channels) +
           " channels");
  if (rate < WavHeader::kMinRate || rate > WavHeader::kMaxRate)
    r.fail("a sample rate of " + std::to_string(WavHeader::kMinRate) + " to " +
           std::to_string(WavHeader::kMaxRate) + " Hz, got " + std::to_string(rate));
  h.sampleRate = static_cast<int>(rate);
  if (h.bitsPerSample != 8 && h.bitsPerSample != 16 && h.bitsPerSample != 24 &&
      h.bitsPerSample != 32)
    r.fail("8, 16, 24 or 32 bits per sample, got " + std::to_string(h.bitsPerSample));
  // 16-bit stereo gives 2 * 16 / 8 = 4. With the checks above this also makes blockAlign at least
  // 1, so readData can divide by it.
  if (h.blockAlign != h.channels * h.bitsPerSample / 8)
    r.fail("a block size (block align) of channels x bytes per sample, got " +
           std::to_string(h.blockAlign));
}

void readData(ChunkReader& r, std::uint32_t size, WavHeader& h) {
  const auto frame = static_cast<std::uint32_t>(h.blockAlign);
  // The first test refuses an empty chunk, which the remainder alone would let through.
  if (size < frame || size % frame != 0)
    r.fail("a \"data\" chunk of whole sample frames (" + std::to_string(frame) +
           " bytes each), got " + std::to_string(size) + " bytes");
  // At 44100 Hz in 16-bit stereo the most is 600 * 44100 * 4 = 105840000 bytes.
  const std::uint64_t most =
      std::uint64_t{WavHeader::kMaxSeconds} * static_cast<std::uint32_t>(h.sampleRate) * frame;
  if (size > most)
    r.fail("a \"data\" chunk of at most " + std::to_string(WavHeader::kMaxSeconds) +
           " seconds of sound, got " + std::to_string(size / frame / h.sampleRate) + " seconds");
  if (size > r.left()) r.fail("a \"data\" chunk no longer than the file");
  h.dataBytes = size;
}

}  // namespace

float WavHeader::seconds() const {
  if (sampleRate <= 0 || blockAlign <= 0) return 0.0f;
  // Whole frames only: 176400 bytes at 4 a frame are 44100 frames, one second at 44100 Hz.
  const std::uint32_t wholeFrames = dataBytes / static_cast<std::uint32_t>(blockAlign);
  return static_cast<float>(static_cast<double>(wholeFrames) / sampleRate);
}

WavHeader WavHeader::read(std::istream& in, const std::string& file) {
  ChunkReader r(in, file);
  if (r.id("the RIFF header") != "RIFF") r.fail("a RIFF header");
  // The RIFF size is read past and not used; the measured stream length sets the bounds.
  r.u32("the RIFF header");
  if (r.id("the RIFF header") != "WAVE") r.fail("a WAVE form type");
  WavHeader h;
  bool haveFormat = false;
  // Ends at the first "data" chunk or by a failure: each turn consumes at least the 8 bytes of a
  // chunk header, so the file runs out at last.
  while (true) {
    std::string chunk = r.id("a chunk header (no \"data\" chunk)");
    std::uint32_t size = r.u32("a chunk header");
    if (chunk == "fmt ") {
      // Decoders differ on which of two formats counts: one only.
      if (haveFormat) r.fail("one \"fmt \" chunk, but there is another");
      readFormat(r, size, h);
      haveFormat = true;
    } else if (chunk == "data") {
      if (!haveFormat) r.fail("a \"fmt \" chunk before the \"data\" chunk");
      readData(r, size, h);
      return h;
    } else {
      // Widened before the padding is added: in 32 bits a size of 0xFFFFFFFF plus 1 would wrap to
      // 0 and skip nothing.
      r.skip(static_cast<std::uint64_t>(size) + (size & 1u), "a chunk");
    }
  }
}

}  // namespace eng
