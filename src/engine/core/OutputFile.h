#pragma once
// Files the program writes (screenshots, frames, traces, recordings), every step checked:
// the open, each write and the close, so a full disk or a folder that cannot be written is
// an error naming the file and what the system said, never a short file taken for a whole
// one. And the checks made before a run of the places it will write to.
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

/// A write that failed: "cannot write shot.png: No space left on device".
class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OutputFile {
 public:
  OutputFile();
  /// Closes a file still open without looking at the result: call close() to know it.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  /// Creates `path`, or empties it if it is there. False, with error() set, when it cannot.
  bool open(const std::filesystem::path& path);
  bool isOpen() const;
  /// Appends `bytes` (buffered). After a failure nothing more is written.
  void write(std::string_view bytes);
  /// The file as a stream, for writers that take one; it goes bad with the first failure.
  std::ostream& stream();
  /// Writes what is buffered and closes the file: empty when every byte reached it, else
  /// error(). A file never opened, or closed already, closes with its first error, if any.
  std::string close();
  /// The first failure: "cannot write PATH: <the system's reason>"; empty while none.
  const std::string& error() const;

 private:
  class Buffer;
  std::unique_ptr<Buffer> buffer_;
  std::ostream stream_;
};

/// Writes `bytes` as the whole of `path`, checked to its close; throws WriteError, and then
/// leaves no cut file behind.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

/// Empty when a file can be written at `path`, else why not ("no such folder: out",
/// "cannot write /tmp: it is a folder", "cannot write /x.png: Permission denied"). Tried by
/// making the file and taking it away again; a file already there is opened for writing
/// and left as it was.
std::string checkWritable(const std::filesystem::path& path);
/// Empty when files can be written into the folder `folder`, which is made if only its last
/// part is missing; else why not.
std::string checkWritableFolder(const std::filesystem::path& folder);

}  // namespace eng
