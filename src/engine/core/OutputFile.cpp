/*
 * Writes files through a std::ostream whose stream buffer owns the POSIX descriptor. Bytes gather
 * in the buffer, drain() passes them to put(), and put() loops over write(2) and records the first
 * error, after which nothing more is written. Since write() only buffers, a failure may not show
 * until close(), so its result has to be read. The two check functions use the system calls
 * directly and return their complaint as text.
 */
#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>
#include <system_error>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string cannotWrite(const fs::path& path, int err) {
  return "cannot write " + path.string() + ": " + std::strerror(err);
}

/// Closes `fd`; the error number of a close that failed (its data may be lost), else 0.
int closeChecked(int fd) {
  if (::close(fd) == 0 || errno == EINTR) return 0;  // after EINTR the file is closed
  return errno;
}

}  // namespace

// The file's descriptor behind a buffer of its own: every write(2) looked at, short ones
// carried on, the first failure kept.
class OutputFile::Buffer : public std::streambuf {
 public:
  Buffer() : bytes_(kSize) { setp(bytes_.data(), bytes_.data() + bytes_.size()); }
  ~Buffer() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool open(const fs::path& path) {
    // Finishes any earlier file first; its error is cleared below, so call close() beforehand to
    // learn it.
    closeNow();
    path_ = path;
    error_.clear();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) error_ = cannotWrite(path, errno);
    return fd_ >= 0;
  }
  bool isOpen() const { return fd_ >= 0; }

  std::string closeNow() {
    // With no file open this returns the stored error again, so closing twice is harmless.
    if (fd_ < 0) return error_;
    drain();
    // The descriptor is closed even when draining failed, but the earlier error wins over the one
    // from close.
    if (int err = closeChecked(fd_); err && error_.empty()) error_ = cannotWrite(path_, err);
    fd_ = -1;
    return error_;
  }
  const std::string& error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    // Draining empties the buffer, which makes room for c. An eof argument asks for the flush
    // alone, and not_eof turns it into a success value.
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return drain() ? 0 : -1; }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (n >= static_cast<std::streamsize>(bytes_.size())) {  // large pieces go straight out
      // Buffered bytes must leave first to keep the order. A piece of 70000 bytes takes this path,
      // one of 100 is copied into the buffer.
      if (!drain() || !put(s, static_cast<std::size_t>(n))) return 0;
      return n;
    }
    return std::streambuf::xsputn(s, n);
  }

 private:
  static constexpr std::size_t kSize = std::size_t{64} * 1024;

  /// Writes out what is buffered; false once anything has failed.
  bool drain() {
    const bool ok = put(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // The buffer is emptied even after a failure, so those bytes are dropped, not retried.
    setp(bytes_.data(), bytes_.data() + bytes_.size());
    return ok;
  }
  bool put(const char* p, std::size_t n) {
    // Tested before n, so flushing an empty buffer still reports an earlier failure.
    if (!error_.empty()) return false;
    if (fd_ < 0) {
      error_ = cannotWrite(path_, EBADF);
      return false;
    }
    while (n > 0) {
      // A write may take fewer bytes than asked: if 600 of 1000 go out, the loop continues with
      // the remaining 400.
      const ssize_t w = ::write(fd_, p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        // A result of 0 sets no errno, so it is reported as a full disk; retrying it could loop
        // forever.
        error_ = cannotWrite(path_, w < 0 ? errno : ENOSPC);
        return false;
      }
      p += w;
      n -= static_cast<std::size_t>(w);
    }
    return true;
  }

  std::vector<char> bytes_;
  fs::path path_;
  int fd_ = -1;
  std::string error_;
};

// buffer_ is declared before stream_, so it exists when the stream is built and outlives it.
OutputFile::OutputFile() : buffer_(std::make_unique<Buffer>()), stream_(buffer_.get()) {}
OutputFile::~OutputFile() = default;

bool OutputFile::open(const fs::path& path) {
  // A bad state left by an earlier file would make the stream refuse every write to the new one.
  stream_.clear();
  const bool ok = buffer_->open(path);
  if (!ok) stream_.setstate(std::ios::badbit);
  return ok;
}
bool OutputFile::isOpen() const { return buffer_->isOpen(); }

void OutputFile::write(std::string_view bytes) {
  stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::ostream& OutputFile::stream() { return stream_; }

std::string OutputFile::close() {
  std::string e = buffer_->closeNow();
  if (!e.empty()) stream_.setstate(std::ios::badbit);
  return e;
}

const std::string& OutputFile::error() const { return buffer_->error(); }

void writeFile(const fs::path& path, std::string_view bytes) {
  OutputFile f;
  if (!f.open(path)) throw WriteError(f.error());
  f.write(bytes);
  // No check is needed after write(): its failure is kept in the buffer and comes back here.
  if (std::string e = f.close(); !e.empty()) {
    // A cut file is not left to pass for a whole one; a device such as /dev/full stays.
    std::error_code ec;
    // symlink_status looks at the link itself, so a symbolic link is left in place too.
    if (fs::is_regular_file(fs::symlink_status(path, ec))) fs::remove(path, ec);
    throw WriteError(e);
  }
}

std::string checkWritable(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "cannot write " + path.string() + ": it is a folder";
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (!fs::is_directory(folder, ec)) return "no such folder: " + folder.string();
  // A dangling link counts as present and is reported when the open fails. O_NONBLOCK keeps a pipe
  // with no reader from blocking the check.
  if (fs::exists(fs::symlink_status(path, ec))) {
    // Opened as the run will open it, but not emptied: the file is the user's until then.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return cannotWrite(path, errno);
    ::close(fd);
    return {};
  }
  // O_EXCL fails if the file has appeared meanwhile, so the unlink below removes only a file made
  // here.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return cannotWrite(path, errno);
  ::close(fd);
  ::unlink(path.c_str());
  return {};
}

std::string checkWritableFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
    return "not a folder: " + folder.string();
  if (!fs::is_directory(folder, ec)) {
    const fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
    if (!fs::is_directory(parent, ec)) return "no such folder: " + parent.string();
    // False without an error means the folder already exists, perhaps made since the test above,
    // so only ec counts as failure.
    if (!fs::create_directory(folder, ec) && ec)
      return "cannot make the folder " + folder.string() + ": " + ec.message();
  }
  // mkstemp replaces the X's in place with an unused name, so no existing file is touched and
  // probe then holds the name to unlink.
  std::string probe = (folder / ".spellward-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0)
    return "cannot write into the folder " + folder.string() + ": " + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

}  // namespace eng
