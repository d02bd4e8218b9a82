/*
 * Moves blocks between memory, streams and files. Loading first takes the whole image into memory
 * and gives the callback a ByteReader; saving collects the callback's output in memory and writes
 * it in one go. The file functions turn failures into a report and an exception through Fail,
 * while the stream functions set the stream's fail state.
 */
#include "tagger/streams.h"

#include <sstream>

#include "tagger/messages.h"
#include "utilities/files.h"

namespace zuv::metagger {

void WriteRaw(std::ostream& out, const void* data, size_t size) {
  if (size != 0) out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WriteEndPosition(std::ostream& out, uint64_t size) {
  const std::streamoff position = out.tellp();
  // tellp gives -1 on a failed stream, which must not enter the sum below.
  if (position < 0) return out.setstate(std::ios::failbit);
  // At position 100 with 20 bytes to follow, this writes 128: the field itself takes 8.
  WriteValue<uint64_t>(out, position + sizeof(uint64_t) + size);
}

bool SeekEndPosition(ByteReader& in, uint64_t end) {
  if (in.require(end >= in.position())) in.seek(end);
  return in.ok();
}

void LoadFromStream(std::istream& in, const std::function<void(ByteReader&)>& load) {
  const std::streamoff start = in.tellg();
  std::ostringstream whole;
  // Reads from the very start, not from the current position, because positions inside blocks
  // count from the start of the image.
  if (start >= 0 && in.seekg(0)) whole << in.rdbuf();

  ByteReader reader(AsBytes(whole.view()));
  reader.seek(static_cast<uint64_t>(start));
  load(reader);
  if (reader.ok()) {
    // Puts the stream right behind the block, ready for the next one.
    in.seekg(static_cast<std::streamoff>(reader.position()));
  } else {
    in.setstate(std::ios::failbit);
  }
}

void LoadFromFile(const std::string& path, std::string_view kind,
                  const std::function<void(ByteReader&)>& load) {
  if (const std::optional<Bytes> image = ReadFile(path)) {
    ByteReader in(*image);
    load(in);
    if (in.ok()) return;
  }
  // Reached both when the file cannot be read and when the callback has failed the reader.
  Fail("Error opening/reading " + std::string(kind) + " file: " + path);
}

void SaveToFile(const std::string& path, std::string_view kind,
                const std::function<void(std::ostream&)>& save) {
  std::ostringstream image;
  save(image);
  // A failed save is tested first, so WriteFile does not run for it.
  if (!image || !WriteFile(path, AsBytes(image.view()))) {
    Fail("Error opening/writing " + std::string(kind) + " file: " + path);
  }
}

void ReadTextFrom(const std::string& path, std::string_view problem,
                  const std::function<void(std::istream&)>& read) {
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) Fail(std::string(problem) + path);
  std::istringstream in(std::move(*text));
  read(in);
}

}  // namespace zuv::metagger
