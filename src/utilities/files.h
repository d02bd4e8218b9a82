// Files and folders. Failures are told by the result, without a reason; only a stream or a folder
// that the C library has no memory to open throws std::bad_alloc.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/byte_reader.h"

namespace zuv {

struct FileCloser {
  void operator()(FILE* stream) const { std::fclose(stream); }
};

// A stream that closes itself.
using File = std::unique_ptr<FILE, FileCloser>;

// Null on failure.
File OpenFile(const std::string& path, const char* mode = "rb");

// Closes now and tells whether everything written reached the file.
bool CloseFile(File file);

// The length of the whole file. The position stays where it is.
std::optional<uint64_t> FileSize(FILE* stream);

bool SeekTo(FILE* stream, uint64_t offset);

// Exactly `count` bytes from the position on. Memory grows with what the file really holds, so
// `count` may come from an untrusted header.
std::optional<Bytes> ReadBytes(FILE* stream, uint64_t count);

// Everything from the position on.
std::optional<Bytes> ReadRest(FILE* stream);

std::optional<Bytes> ReadFile(const std::string& path);
std::optional<std::string> ReadTextFile(const std::string& path);

// Which file, and which version of it: what fstat told of a file at one moment.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modified = 0;  // nanoseconds since 1970
  auto operator<=>(const FileStamp&) const = default;
};

// What ReadRegularFile found at a path.
struct RegularFile {
  enum class Found : uint8_t {
    kNone,        // nothing there, or no regular file: a pipe, a device, a socket or a folder
    kTooLarge,    // a regular file of more bytes than were asked for
    kUnreadable,  // a regular file that could not be opened or read; `error` tells why
    kText,
  };
  Found found = Found::kNone;
  int error = 0;     // the errno of a file that is unreadable
  FileStamp stamp;   // of a regular file that opened
  std::string text;  // all of it, where found is kText
};

// Reads the whole of a regular file of at most `most` bytes through one descriptor, so that the
// stamp is that of the bytes read, and no more than `most` + 1 bytes are ever asked for. Anything
// else at the path is opened without waiting (a pipe without a writer would wait) and not read.
// A file that is there but cannot be opened, for want of permission or of descriptors, is
// unreadable, not none. Throws std::bad_alloc where memory runs out, for the open too.
RegularFile ReadRegularFile(const std::string& path, uint64_t most);

bool WriteBytes(FILE* stream, ByteSpan bytes);
bool WriteFile(const std::string& path, ByteSpan bytes);

// These follow symbolic links.
bool PathExists(const std::string& path);
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);

// The sorted names in a folder without "." and ".."; none if it cannot be read.
std::vector<std::string> ListFolder(const std::string& path);

// Creates a folder and its missing parents, and tells whether it is there now.
bool MakeFolders(const std::string& path);

// "folder/name", with no second slash if the folder ends in one.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace zuv
