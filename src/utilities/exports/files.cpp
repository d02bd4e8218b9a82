/*
 * Wraps stdio streams and POSIX folders in functions that accept null handles and paths and answer
 * with a plain failure value. Two line readers share one loop and differ only in whether the line
 * feed is kept. The path queries go through one helper that turns the C string into a std::string.
 */
#include "zuv/files.h"

#include "utilities/c_guard.h"
#include "utilities/files.h"

using namespace zuv;

namespace {

uint32_t ReadLine(char* buffer, uint32_t size, FILE* stream, bool keepLineFeed) {
  if (!buffer || size == 0) return 0;
  uint32_t length = 0;
  while (stream && length < size - 1) {
    int byte = std::getc(stream);
    // A carriage return is dropped and the byte after it takes its place, so "a\r\n" is read as
    // "a\n".
    if (byte == '\r') byte = std::getc(stream);
    if (byte == EOF) break;
    if (byte != '\n' || keepLineFeed) buffer[length++] = static_cast<char>(byte);
    // A line longer than size - 1 bytes is left in the stream at that point, and the next call
    // continues it.
    if (byte == '\n') break;
  }
  buffer[length] = '\0';
  return length;
}

int OnPath(bool (*call)(const std::string&), const char* path) {
  // The null check must come first, since a std::string cannot be made from null. The conversion
  // happens inside the guard because it may throw.
  return Guard(false, [&] { return path && call(path); });
}

}  // namespace

FILE* FOPEN_S(FILE** stream, const char* path, const char* mode) {
  if (!stream) return nullptr;
  return *stream = path && mode ? std::fopen(path, mode) : nullptr;
}

int FCLOSE(FILE* stream) { return stream ? std::fclose(stream) : EOF; }

// Leaves the stream at its start wherever it was before; an unknown size counts as 0.
uint32_t FILEGetSize(FILE* stream) {
  const uint64_t size = FileSize(stream).value_or(0);
  SeekTo(stream, 0);
  return static_cast<uint32_t>(size);
}

// Succeeds only if `count` whole items arrive. After a short read the buffer may be partly filled
// although 0 is returned.
int FRead(void* buffer, uint32_t size, uint32_t count, FILE* stream) {
  return buffer && stream && std::fread(buffer, size, count, stream) == count;
}

int FSeekRead(void* buffer, uint32_t size, uint32_t count, FILE* stream, int64_t offset) {
  return SeekTo(stream, offset) && FRead(buffer, size, count, stream);
}

uint32_t FGETS(char* buffer, uint32_t size, FILE* stream) {
  return ReadLine(buffer, size, stream, /*keepLineFeed=*/true);
}

// An empty line returns 0 just as the end of the stream does, while FGETS returns 1 for it because
// of the line feed.
uint32_t FRead_Line(char* buffer, uint32_t size, FILE* stream) {
  return ReadLine(buffer, size, stream, /*keepLineFeed=*/false);
}

DIR* DIR_Open(const char* path) { return path ? opendir(path) : nullptr; }

// The name lies in storage of the folder handle, so copy it before the next read or close. The
// entries "." and ".." are reported too.
const char* DIR_Read(DIR* folder) {
  const dirent* entry = folder ? readdir(folder) : nullptr;
  return entry ? entry->d_name : nullptr;
}

int DIR_Close(DIR* folder) { return folder ? closedir(folder) : -1; }

int DIR_IsDir(const char* path) { return OnPath(IsFolder, path); }
int DIR_IsFile(const char* path) { return OnPath(IsFile, path); }
int DIR_IsExist(const char* path) { return OnPath(PathExists, path); }
void DIR_MakeDir(const char* path) { OnPath(MakeFolders, path); }
