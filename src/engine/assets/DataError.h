#pragma once
// The one error type of data loading: names the file, the JSON path and what was expected.
#include <stdexcept>
#include <string>

namespace eng {

class DataError : public std::runtime_error {
 public:
  /// `file` relative to the assets folder, `jsonPath` like "/components/1/radius".
  DataError(std::string file, std::string jsonPath, std::string expected)
      : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + expected),
        file_(std::move(file)),
        jsonPath_(std::move(jsonPath)),
        expected_(std::move(expected)) {}
  const std::string& file() const { return file_; }
  const std::string& jsonPath() const { return jsonPath_; }
  const std::string& expected() const { return expected_; }

 private:
  std::string file_, jsonPath_, expected_;
};

/// Where a value was read: a file relative to the assets folder and a JSON path in it.
struct DataPlace {
  std::string file;
  std::string path;
  /// Throws the DataError for this place.
  [[noreturn]] void fail(std::string expected) const {
    throw DataError(file, path, std::move(expected));
  }
};

/// Thrown by a component's loadAssets: the field and what is wrong; the loader adds the file
/// and the path of the component.
class AssetFieldError : public std::runtime_error {
 public:
  AssetFieldError(std::string field, const std::string& what)
      : std::runtime_error(what), field_(std::move(field)) {}
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

}  // namespace eng
