#include "utilities/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>

namespace zuv {
namespace {

// How much to ask for at once: all that a regular file has left and one byte to meet its end.
uint64_t ReadStep(FILE* stream) {
  constexpr uint64_t kStepOfUnknownFile = 1 << 16;
  struct stat status;
  const off_t position = ftello(stream);
  const bool known = position >= 0 && fstat(fileno(stream), &status) == 0 &&
                     S_ISREG(status.st_mode) && status.st_size > position;
  return known ? status.st_size - position + 1 : kStepOfUnknownFile;
}

template <typename Buffer>
std::optional<Buffer> ReadAtMost(FILE* stream, uint64_t count) {
  if (!stream) return std::nullopt;
  Buffer buffer;
  while (buffer.size() < count) {
    const size_t filled = buffer.size();
    const size_t wanted = std::min(count - filled, ReadStep(stream));
    buffer.resize(filled + wanted);
    const size_t got = std::fread(buffer.data() + filled, 1, wanted, stream);
    buffer.resize(filled + got);
    if (got < wanted) break;
  }
  if (std::ferror(stream)) return std::nullopt;
  return buffer;
}

constexpr uint64_t kEverything = std::numeric_limits<uint64_t>::max();

// The C library fails an open with ENOMEM when it has no memory for the stream or the folder's
// buffer. That is no missing file: the caller's road ends as for any other refused allocation.
template <typename Handle>
Handle* UnlessOutOfMemory(Handle* opened) {
  if (!opened && errno == ENOMEM) throw std::bad_alloc();
  return opened;
}

// A descriptor that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(number_); }

 private:
  int number_;
};

FileStamp StampOf(const struct stat& status) {
  constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
  return {.device = status.st_dev,
          .inode = status.st_ino,
          .size = static_cast<uint64_t>(status.st_size),
          .modified = status.st_mtim.tv_sec * kNanosecondsPerSecond + status.st_mtim.tv_nsec};
}

// Up to `limit` bytes from the position on, starting with room for `expected`; none on an error,
// whose errno goes to `error`.
std::optional<std::string> ReadUpTo(int descriptor, uint64_t expected, uint64_t limit, int& error) {
  std::string text(std::min(expected, limit), '\0');
  size_t filled = 0;
  for (;;) {
    // A file that grew since it was measured gets room as it shows more.
    if (filled == text.size()) {
      if (text.size() >= limit) break;
      text.resize(std::min<uint64_t>(limit, std::max<uint64_t>(2 * text.size(), 4096)));
    }
    const ssize_t got = read(descriptor, text.data() + filled, text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      return std::nullopt;
    }
    if (got == 0) break;
    filled += got;
  }
  text.resize(filled);
  return text;
}

RegularFile Unreadable(int error) {
  return {.found = RegularFile::Found::kUnreadable, .error = error, .stamp = {}, .text = {}};
}

// Errors of an open that say that there is no file at the path to open.
bool IsAbsence(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP;
}

// What a path that did not open holds: none unless it is a regular file, which then could not be
// read. A socket or a device without a driver fails to open and is none.
RegularFile NotOpened(const std::string& path, int error) {
  if (error == ENOMEM) throw std::bad_alloc();
  struct stat status;
  if (IsAbsence(error) || (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))) return {};
  return Unreadable(error);
}

mode_t KindOf(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

}  // namespace

File OpenFile(const std::string& path, const char* mode) {
  return File(UnlessOutOfMemory(std::fopen(path.c_str(), mode)));
}

bool CloseFile(File file) {
  if (!file) return false;
  const bool clean = !std::ferror(file.get());
  return std::fclose(file.release()) == 0 && clean;
}

std::optional<uint64_t> FileSize(FILE* stream) {
  const off_t position = stream ? ftello(stream) : -1;
  if (position < 0 || fseeko(stream, 0, SEEK_END) != 0) return std::nullopt;
  const off_t size = ftello(stream);
  if (!SeekTo(stream, position) || size < 0) return std::nullopt;
  return size;
}

bool SeekTo(FILE* stream, uint64_t offset) {
  return stream && std::in_range<off_t>(offset) &&
         fseeko(stream, static_cast<off_t>(offset), SEEK_SET) == 0;
}

std::optional<Bytes> ReadBytes(FILE* stream, uint64_t count) {
  auto bytes = ReadAtMost<Bytes>(stream, count);
  if (bytes && bytes->size() != count) return std::nullopt;
  return bytes;
}

std::optional<Bytes> ReadRest(FILE* stream) { return ReadAtMost<Bytes>(stream, kEverything); }

std::optional<Bytes> ReadFile(const std::string& path) { return ReadRest(OpenFile(path).get()); }

std::optional<std::string> ReadTextFile(const std::string& path) {
  return ReadAtMost<std::string>(OpenFile(path).get(), kEverything);
}

RegularFile ReadRegularFile(const std::string& path, uint64_t most) {
  using Found = RegularFile::Found;
  // O_NONBLOCK: opening a pipe must not wait for a writer; O_NOCTTY: nor a terminal become ours.
  const int number = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (number < 0) return NotOpened(path, errno);
  const Descriptor descriptor(number);
  struct stat status;
  if (fstat(number, &status) != 0) return Unreadable(errno);
  if (!S_ISREG(status.st_mode)) return {};
  RegularFile file{.found = Found::kTooLarge, .error = 0, .stamp = StampOf(status), .text = {}};
  if (file.stamp.size > most) return file;
  // One byte past the most tells a file that has grown too large since.
  auto text = ReadUpTo(number, file.stamp.size + 1, most + 1, file.error);
  if (!text) {
    file.found = Found::kUnreadable;
  } else if (text->size() <= most) {
    file.found = Found::kText;
    file.text = std::move(*text);
  }
  return file;
}

bool WriteBytes(FILE* stream, ByteSpan bytes) {
  return stream && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, stream) == 1);
}

bool WriteFile(const std::string& path, ByteSpan bytes) {
  File file = OpenFile(path, "wb");
  return WriteBytes(file.get(), bytes) && CloseFile(std::move(file));
}

bool PathExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
bool IsFile(const std::string& path) { return KindOf(path) == S_IFREG; }
bool IsFolder(const std::string& path) { return KindOf(path) == S_IFDIR; }

std::vector<std::string> ListFolder(const std::string& path) {
  const auto close = [](DIR* folder) { closedir(folder); };
  const std::unique_ptr<DIR, decltype(close)> folder(UnlessOutOfMemory(opendir(path.c_str())));
  std::vector<std::string> names;
  while (const dirent* entry = folder ? readdir(folder.get()) : nullptr) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  std::ranges::sort(names);
  return names;
}

bool MakeFolders(const std::string& path) {
  constexpr mode_t kAsUmaskAllows = 0777;
  if (!PathExists(path) && mkdir(path.c_str(), kAsUmaskAllows) != 0) {
    for (size_t i = 1; i < path.size(); ++i) {
      // What ends in '.' or ':' is taken for "..", "." or a drive, none of which can be made.
      const bool endsName =
          (path[i] == '/' || path[i] == '\\') && path[i - 1] != '.' && path[i - 1] != ':';
      if (endsName) mkdir(path.substr(0, i + 1).c_str(), kAsUmaskAllows);
    }
    mkdir(path.c_str(), kAsUmaskAllows);
  }
  return IsFolder(path);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.ends_with('/')) path += '/';
  path += name;
  return path;
}

}  // namespace zuv
