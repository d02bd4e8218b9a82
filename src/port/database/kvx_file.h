// A voice file taken apart: every table and item is checked against the file's size here, once.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "port/database/audio_reader.h"
#include "port/database/kvx_format.h"
#include "port/database/phone_set.h"

namespace zuv::port {

// Bytes of the file, with the key that unmasks them if they are masked.
struct StoredBytes {
  ByteSpan bytes;
  ByteSpan key;

  Bytes unmasked() const;
};

// A table used in place, or copied once if it is masked.
class ClearBytes {
 public:
  ClearBytes() = default;
  explicit ClearBytes(const StoredBytes& stored);

  ByteSpan bytes() const { return copy_.empty() ? inPlace_ : ByteSpan(copy_); }

 private:
  ByteSpan inPlace_;
  Bytes copy_;
};

struct StoredSound {
  std::string name;
  // A name stored with its NUL matches only itself; any other also what begins with it.
  bool wholeName = false;
  TPCMAudioReader samples;
};

struct KvxFile {
  // Nothing for a damaged file; throws a std::string for another version. The result points into
  // `file`.
  static std::optional<KvxFile> Parse(ByteSpan file);

  TBinVoiceHeader header{};
  PhoneSet phones;
  ClearBytes diphones;
  ClearBytes units;
  ByteSpan pitchMarks;
  ByteSpan voicing;
  std::vector<TPCMAudioReader> storages;
  std::map<std::string, StoredBytes, std::less<>> files;
  std::vector<StoredSound> sounds;
};

}  // namespace zuv::port
