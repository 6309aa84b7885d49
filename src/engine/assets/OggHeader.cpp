/*
 * Checks that a stream is a single Ogg Vorbis sound and works out its length without decoding it.
 * A page reader walks the file from page to page, reading headers and seeking over the bodies, and
 * keeps its own read position to compare with the file's size. The first page gives the channels
 * and sample rate, the last one the number of frames. Each failure throws an error naming the
 * file, so a header that is returned has passed every check here.
 */
#include "engine/assets/OggHeader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/assets/DataError.h"
#include "engine/assets/WavHeader.h"

namespace eng {

namespace {

constexpr std::size_t kPageHeader = 27;  // before the segment table
constexpr unsigned kContinued = 0x01, kFirst = 0x02, kLast = 0x04;
constexpr std::size_t kIdentification = 30;  // the Vorbis identification packet

std::uint32_t le32(const unsigned char* b) {
  // The top byte is widened to unsigned before shifting, because a value of 128 or more would
  // reach the sign bit of an int. The lower three bytes fit in one.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
std::uint64_t le64(const unsigned char* b) {
  return le32(b) | (static_cast<std::uint64_t>(le32(b + 4)) << 32);
}

class PageReader {
 public:
  PageReader(std::istream& in, const std::string& file) : in_(in), file_(file) {
    in_.seekg(0, std::ios::end);
    // A failed tellg() gives -1, which is taken as size 0; the first page then fails as cut short.
    size_ = static_cast<std::uint64_t>(std::max<std::streamoff>(in_.tellg(), 0));
    in_.seekg(0);
  }

  [[noreturn]] void fail(const std::string& expected) const {
    throw DataError(file_, "", "an Ogg Vorbis file: " + expected);
  }

  struct Page {
    std::uint64_t at = 0;  // its first byte
    unsigned type = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    std::array<unsigned char, 255> lacing{};
    std::size_t segments = 0;
    std::uint64_t bodyBytes = 0;
  };

  bool atEnd() const { return at_ >= size_; }

  /// The page at the read position; the position moves past its segment table.
  Page page() {
    Page p;
    p.at = at_;
    unsigned char h[kPageHeader];
    bytes(h, kPageHeader, "a page header");
    if (std::memcmp(h, "OggS", 4) != 0) fail("a page (\"OggS\") at byte " + std::to_string(p.at));
    if (h[4] != 0)
      fail("Ogg version 0 at byte " + std::to_string(p.at) + ", got " + std::to_string(h[4]));
    p.type = h[5];
    p.granule = le64(h + 6);
    p.serial = le32(h + 14);
    p.segments = h[26];
    bytes(p.lacing.data(), p.segments, "a page's segment table");
    // The segment lengths add up to the body's size: lengths 255, 255 and 10 make 520 bytes.
    for (std::size_t i = 0; i < p.segments; ++i) p.bodyBytes += p.lacing[i];
    // With this check, skipping a whole body cannot move past the end of the file, which keeps
    // `size_ - at_` from wrapping below zero.
    if (p.bodyBytes > size_ - at_)
      fail("a page no longer than the file (the file ends inside one)");
    return p;
  }
  void bytes(unsigned char* out, std::size_t n, const char* what) {
    if (size_ - at_ < n || !in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)))
      fail(std::string("the file ends inside ") + what);
    at_ += n;
  }
  // Seeks to the tracked position, so the body's bytes are never read.
  void skip(std::uint64_t n) {
    at_ += n;
    in_.seekg(static_cast<std::streamoff>(at_));
  }

 private:
  std::istream& in_;
  const std::string& file_;
  std::uint64_t size_ = 0;
  std::uint64_t at_ = 0;
};

// Expects the read position just after the first page's segment table and leaves it at the next
// page.
void readIdentification(PageReader& r, const PageReader::Page& first, OggHeader& h) {
  if ((first.type & kFirst) == 0 || (first.type & kContinued) != 0)
    r.fail("a first page that begins the stream");
  // A segment shorter than 255 bytes ends its packet, so a first length of 30 means the packet is
  // exactly that long. It also guarantees a body of at least 30 bytes, so the subtraction in the
  // skip below cannot wrap.
  if (first.segments == 0 || first.lacing[0] != kIdentification)
    r.fail("a Vorbis identification header (" + std::to_string(kIdentification) +
           " bytes) alone in the first packet");
  unsigned char id[kIdentification];
  r.bytes(id, kIdentification, "the identification header");
  r.skip(first.bodyBytes - kIdentification);
  if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0)
    r.fail("a Vorbis identification header first (Vorbis sound; other codecs are not played)");
  if (le32(id + 7) != 0) r.fail("Vorbis version 0, got " + std::to_string(le32(id + 7)));
  h.channels = id[11];
  if (h.channels < 1) r.fail("at least one channel");
  if (h.channels > WavHeader::kMaxChannels)
    r.fail("mono or stereo sound (1 or 2 channels), got " + std::to_string(h.channels) +
           " channels");
  const std::uint32_t rate = le32(id + 12);
  if (rate < WavHeader::kMinRate || rate > WavHeader::kMaxRate)
    r.fail("a sample rate of " + std::to_string(WavHeader::kMinRate) + " to " +
           std::to_string(WavHeader::kMaxRate) + " Hz, got " + std::to_string(rate));
  h.sampleRate = static_cast<int>(rate);
  if ((id[29] & 1) == 0) r.fail("the identification header's framing bit set");
}

}  // namespace

float OggHeader::seconds() const {
  // Avoids dividing by zero when no rate has been set.
  if (sampleRate <= 0) return 0.0f;
  // Divides as double and narrows afterwards: 66150 frames at 44100 Hz give 1.5.
  return static_cast<float>(static_cast<double>(frames) / sampleRate);
}

OggHeader OggHeader::read(std::istream& in, const std::string& file) {
  PageReader r(in, file);
  OggHeader h;
  const PageReader::Page first = r.page();
  readIdentification(r, first, h);
  PageReader::Page last = first;
  while (!r.atEnd()) {
    // Looks at the page before, while more data remains: a page marked as last must also be where
    // the file ends.
    if (last.type & kLast)
      r.fail("nothing after the page that ends the stream, at byte " + std::to_string(last.at));
    last = r.page();
    r.skip(last.bodyBytes);
    if (last.serial != first.serial)
      r.fail("one stream of sound (the page at byte " + std::to_string(last.at) +
             " belongs to another)");
    if (last.type & kFirst)
      r.fail("one stream of sound (the page at byte " + std::to_string(last.at) +
             " begins another)");
  }
  // If both positions are equal, the file has just its first page, which holds the identification
  // header and no sound.
  if ((last.type & kLast) == 0 || last.at == first.at)
    r.fail("a last page that ends the stream (the file is cut short)");
  // The last page's granule position counts every sample frame of the stream.
  const std::uint64_t most = std::uint64_t{WavHeader::kMaxSeconds} * h.sampleRate;
  // All bits set marks a page on which no packet ends, so it gives no length; the signed cast
  // shows it as -1.
  if (last.granule == 0 || last.granule == ~std::uint64_t{0})
    r.fail("some sound (the last page's granule position is " +
           std::to_string(static_cast<std::int64_t>(last.granule)) + ")");
  if (last.granule > most)
    r.fail("at most " + std::to_string(WavHeader::kMaxSeconds) + " seconds of sound, got " +
           std::to_string(last.granule / static_cast<std::uint64_t>(h.sampleRate)) + " seconds");
  h.frames = last.granule;
  return h;
}

}  // namespace eng
