// The tagger's blocks on streams and in files. Blocks follow one another without padding, and some
// hold positions that count from the start of the whole image.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "utilities/byte_reader.h"

namespace zuv::metagger {

void WriteRaw(std::ostream& out, const void* data, size_t size);

template <typename T>
void WriteValue(std::ostream& out, T value) {
  WriteRaw(out, &value, sizeof value);
}

// The length as a `Length`, then the bytes.
template <typename Length = uint64_t>
void WriteText(std::ostream& out, std::string_view text) {
  WriteValue(out, static_cast<Length>(text.size()));
  WriteRaw(out, text.data(), text.size());
}

// Opens a block with the position at which it ends, `size` bytes after this field.
void WriteEndPosition(std::ostream& out, uint64_t size);
// Goes to such a position, which cannot lie inside what was read.
bool SeekEndPosition(ByteReader& in, uint64_t end);

// Lets `load` read at the position of a seekable stream, which then stands after the block or has
// failed as the reader did.
void LoadFromStream(std::istream& in, const std::function<void(ByteReader&)>& load);

// These report and throw if the file cannot be read or written; `kind` names it in the message.
void LoadFromFile(const std::string& path, std::string_view kind,
                  const std::function<void(ByteReader&)>& load);
// The file is not touched before `save` has succeeded.
void SaveToFile(const std::string& path, std::string_view kind,
                const std::function<void(std::ostream&)>& save);
// `problem` is the message up to the path.
void ReadTextFrom(const std::string& path, std::string_view problem,
                  const std::function<void(std::istream&)>& read);

}  // namespace zuv::metagger
