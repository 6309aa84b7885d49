/*
 * Encodes a surface through an SDL stream whose callbacks append to a string, and hands the bytes
 * to writeFile only once encoding has succeeded, so a failed encoding leaves the file untouched.
 */
#include "engine/render/PngWriter.h"

#include <SDL_image.h>

#include <stdexcept>

#include "engine/core/OutputFile.h"

namespace eng {

namespace {

// An SDL stream that appends whatever is written to a string; it can tell where it stands
// but not seek.
Sint64 SizeOf(SDL_RWops*) { return -1; }
Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
  // SDL_RWtell asks for the position as a zero move from the current place; the answer is the
  // bytes appended so far.
  if (offset == 0 && whence == RW_SEEK_CUR) return static_cast<Sint64>(out->size());
  return SDL_SetError("a PNG in memory is written straight through");
}
size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t Write(SDL_RWops* rw, const void* bytes, size_t size, size_t count) {
  static_cast<std::string*>(rw->hidden.unknown.data1)
      ->append(static_cast<const char*>(bytes), size * count);
  // SDL expects the number of items written, not of bytes.
  return count;
}
int Close(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::string encodePng(SDL_Surface* picture) {
  std::string out;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) throw std::runtime_error(std::string("a PNG in memory: ") + SDL_GetError());
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = SizeOf;
  rw->seek = Seek;
  rw->read = Read;
  rw->write = Write;
  rw->close = Close;
  rw->hidden.unknown.data1 = &out;
  // The 0 leaves the stream open, so the close below frees it exactly once, whether or not
  // encoding failed.
  const int rc = IMG_SavePNG_RW(picture, rw, 0);
  SDL_RWclose(rw);
  if (rc != 0) throw std::runtime_error(std::string("a PNG in memory: ") + IMG_GetError());
  return out;
}

void savePng(SDL_Surface* picture, const std::filesystem::path& file) {
  writeFile(file, encodePng(picture));
}

}  // namespace eng
