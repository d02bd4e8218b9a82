/*
 * Reads numbered entries out of language files and hands them to C callers. A tag leads to a
 * mapped file, which stays in a map shared under a lock; the index then picks an entry, which is
 * copied and unmasked. The caller owns that copy and gives it back through releaseFileData.
 */
#include "port/database/language_file.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "port/database/file_mapper.h"
#include "port/database/root_path.h"
#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/c_strings.h"
#include "zuv/port_languages.h"

namespace zuv::port {

std::optional<Bytes> ReadLanguageFileEntry(ByteSpan file, size_t index) {
  ByteReader in(file);
  const uint32_t headerLength = in.u32();
  in.skip(sizeof(uint32_t));
  const ByteSpan key = in.bytes(headerLength);
  const size_t tableStart = in.position();
  // Peeks through a copy of the reader, so that `in` stays at the start of the table. With a
  // header of 16 bytes the table starts at 24; a first offset of 72 then leaves room for two
  // entries of 24 bytes.
  const uint64_t tableEnd = ByteReader(in).u64();
  in.require(tableEnd >= tableStart);
  const Table<LanguageFileEntry> entries(in.bytes(tableEnd - tableStart));
  if (index >= entries.size()) return std::nullopt;

  const LanguageFileEntry entry = entries[index];
  const bool masked = entry.flags & LanguageFileEntry::kMasked;
  in.seek(entry.offset);
  const ByteSpan stored = in.bytes(entry.size);
  if (!in.require(!masked || !key.empty())) return std::nullopt;
  Bytes data(stored.begin(), stored.end());
  if (masked) ApplyMask(data, key);
  return data;
}

ByteSpan getLangFileMap(std::string_view tag) {
  static std::mutex lock;
  static std::map<std::string, FileMapper> langs;
  // A slash could lead out of the langs folder.
  if (tag.empty() || Contains(tag, '/')) return {};
  const std::string name(tag);
  const std::string path = RootPath() + "data/langs/" + name + ".lang";
  const std::lock_guard guard(lock);
  // The nodes of a std::map do not move, so spans handed out earlier stay valid when other tags
  // are added.
  return langs.try_emplace(name, path).first->second.bytes();
}

}  // namespace zuv::port

uint8_t* getLangFileData(const char* tag, uint8_t index, uint64_t* size) {
  using namespace zuv;
  return Guard(nullptr, [&]() -> uint8_t* {
    const auto data = port::ReadLanguageFileEntry(port::getLangFileMap(ViewOf(tag)), index);
    if (!data) return nullptr;
    // Written only on success; a missing entry leaves the caller's value as it was.
    if (size) *size = data->size();
    return reinterpret_cast<uint8_t*>(NewCString(AsText(*data)));
  });
}

void releaseFileData(uint8_t* data) { std::free(data); }
