// Language files (.lang): numbered entries, each plain or masked with the file's own header.
//
//   u32 headerLength | u32 | header | LanguageFileEntry ... | the entries' data
//
// The table has no count: it ends where the data of its first entry begins.
#pragma once

#include <optional>
#include <string_view>

#include "utilities/byte_reader.h"

namespace zuv::port {

struct LanguageFileEntry {
  static constexpr uint64_t kMasked = 1;

  uint64_t offset;  // from the start of the file
  uint64_t size;
  uint64_t flags;
};

// An unmasked copy; nothing if there is no such entry or it is damaged.
std::optional<Bytes> ReadLanguageFileEntry(ByteSpan file, size_t index);

// The bytes of ROOT/data/langs/TAG.lang, empty if it cannot be mapped. A tag's first answer stands
// until the library is unloaded. Safe to call from any thread.
ByteSpan getLangFileMap(std::string_view tag);

}  // namespace zuv::port
