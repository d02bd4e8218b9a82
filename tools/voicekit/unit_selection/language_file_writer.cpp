#include "voicekit/unit_selection/language_file_writer.h"

#include "port/database/file_mapper.h"
#include "port/database/language_file.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit {

Bytes WriteLanguageFile(ByteSpan header, const std::vector<LanguageFileItem>& items) {
  using Entry = port::LanguageFileEntry;
  ByteWriter out;
  out.u32(header.size()).u32(0).bytes(header);
  uint64_t offset = out.size() + items.size() * sizeof(Entry);
  for (const LanguageFileItem& item : items) {
    out.write(Entry{offset, item.data.size(), item.masked ? Entry::kMasked : 0});
    offset += item.data.size();
  }
  for (LanguageFileItem item : items) {
    if (item.masked) port::ApplyMask(item.data, header);
    out.bytes(item.data);
  }
  return out.take();
}

}  // namespace zuv::voicekit
