/*
 * Takes a voice file apart into a KvxFile whose spans point into the caller's bytes. One reader,
 * in_, carries both the position and the failure state, so the order of steps matters. The storage
 * table is read where the header ends, before anything seeks away, and the mask key must be known
 * before the first call of Stored. Phones and tables are then found by the header's offsets, while
 * the sub-files are walked one after another.
 */
#include "port/database/kvx_file.h"

#include <algorithm>

#include "port/database/file_mapper.h"

namespace zuv::port {
namespace {

// Four bytes of flags and eight of size, as ReadItem reads them.
constexpr size_t kItemHeaderSize = 12;
constexpr size_t kLongestItemName = 5000;
// Phones are looked up by trying every prefix, which a name of any length would make endless.
constexpr size_t kLongestPhoneName = 255;
// Buffer sizes follow from the rate, so one that no recording has counts as damage.
constexpr uint32_t kLowestRate = 1000;
constexpr uint32_t kHighestRate = 768000;

// All reads go through `in_`, so any part that does not fit fails the whole file.
class Parser {
 public:
  explicit Parser(ByteSpan file) : in_(file), fileSize_(file.size()) {}

  std::optional<KvxFile> Parse() {
    voice_.header = in_.read<TBinVoiceHeader>();
    if (!in_.ok()) return std::nullopt;
    // Checked before any offset is followed, since the layout below holds for this version alone.
    if (header().version != kvx::kVersion) throw std::string("Incompatible kvx version!");
    const uint32_t rate = header().sampleRate;
    in_.require(rate == 0 || (rate >= kLowestRate && rate <= kHighestRate));

    const auto storages = in_.table<kvx::StorageRecord>(header().storageCount);
    // Taken from the file rather than from the header copy because the key may be longer than its
    // field: with a maskLength of 24, the last 4 bytes are those of filesEnd.
    key_ = Range(offsetof(TBinVoiceHeader, maskKey), header().maskLength);
    for (const kvx::StorageRecord storage : storages) {
      // A sample rate of 0 still adds an empty reader for each record, because units name their
      // storage by its index in this list.
      voice_.storages.push_back(Samples(Stored(storage.offset, storage.size, storage.flags)));
    }
    ReadPhones();
    ReadTables();
    ReadSubFiles();
    return in_.ok() ? std::optional(std::move(voice_)) : std::nullopt;
  }

 private:
  const TBinVoiceHeader& header() const { return voice_.header; }

  ByteSpan Range(uint64_t offset, uint64_t size) {
    in_.seek(offset);
    return in_.bytes(size);
  }

  StoredBytes Stored(uint64_t offset, uint64_t size, uint32_t flags) {
    const bool masked = flags & kvx::kMasked;
    // An empty key means plain bytes to ClearBytes and unmasked(), so masked bytes without a key
    // would pass for clear ones.
    in_.require(!masked || !key_.empty());
    return {Range(offset, size), masked ? key_ : ByteSpan()};
  }

  TPCMAudioReader Samples(const StoredBytes& stored) const {
    return header().sampleRate == 0 ? TPCMAudioReader() : TPCMAudioReader(stored.bytes, stored.key);
  }

  void ReadPhones() {
    const auto count = static_cast<PhoneId>(header().phonesCount);
    if (count == 0) return;
    // Were the diphones to start before the phones, this unsigned difference would wrap to a size
    // that no file can hold, and the file fails.
    const ClearBytes table(Stored(header().phonesOffset,
                                  header().diphonesOffset - header().phonesOffset,
                                  header().phonesFlags));
    ByteReader records(table.bytes());
    for (PhoneId id = 0; id < count; ++id) {
      const TPhoneInfo info{records.u32()};
      TPhone phone;
      phone.language = records.u8();
      phone.alphabet = records.u8();
      // Of each 16-bit character only the low byte counts.
      while (const char c = static_cast<char>(records.u16())) phone.name += c;
      // The records have a reader of their own, so its failure must be handed on to in_. A
      // two-letter name makes a record of 12 bytes: 4 + 1 + 1 and three 16-bit characters, the
      // last one zero.
      if (!in_.require(records.ok() && phone.name.size() <= kLongestPhoneName)) return;
      voice_.phones.add(id, phone, info);
    }
  }

  void ReadTables() {
    const TBinVoiceHeader& h = header();
    const uint64_t unitSize = h.unitsFlags & kvx::kPackedUnits ? sizeof(kvx::PackedUnitRecord)
                                                               : sizeof(kvx::PlainUnitRecord);
    voice_.diphones = ClearBytes(
        Stored(h.diphonesOffset, h.diphonesCount * sizeof(kvx::DiphoneRecord), h.diphonesFlags));
    voice_.units = ClearBytes(Stored(h.unitsOffset, h.unitsCount * unitSize, h.unitsFlags));
    // Bit 1 means "no pitch marks" here, not "masked", so this table goes through Range and is not
    // unmasked.
    if (!(h.pitchMarksFlags & kvx::kNoPitchMarks)) {
      voice_.pitchMarks = Range(h.pitchMarksOffset, h.pitchMarksCount * sizeof(uint32_t));
    }
    if (h.voicingOffset != 0) voice_.voicing = Range(h.voicingOffset, h.voicingSize);
  }

  struct Item {
    uint32_t flags;
    StoredBytes content;
  };

  Item ReadItem() {
    const uint32_t flags = in_.u32();
    const uint64_t size = in_.u64();
    return {flags, Stored(in_.position(), size, flags)};
  }

  void ReadSubFiles() {
    const uint64_t end = header().filesEnd != 0 ? header().filesEnd : fileSize_;
    in_.require(end <= fileSize_);
    // Called only to leave the reader at the end of this range, where the first item begins.
    Range(header().filesBase, header().filesBaseSize);
    // Items come in pairs, a name and then its data. Each round moves on by at least the two
    // headers, 24 bytes, or fails, so the loop ends.
    while (in_.ok() && in_.position() + 2 * kItemHeaderSize < end) {
      auto [flags, storedName] = ReadItem();
      const StoredBytes data = ReadItem().content;

      // The reader has already passed the whole name, so this cut shortens only the copy made
      // below.
      storedName.bytes =
          storedName.bytes.first(std::min(storedName.bytes.size(), kLongestItemName));
      std::string name(AsText(storedName.unmasked()));
      // Four bytes "cat" and NUL give the name "cat" and a whole-name sound; three bytes "cat"
      // give npos, the same name and a sound that also matches longer names.
      const size_t terminator = name.find('\0');
      name.resize(std::min(terminator, name.size()));

      // A later file replaces an earlier one of the same name, whereas sounds of one name are all
      // kept, in file order.
      if (!name.empty()) voice_.files[name] = data;
      if (flags & kvx::kStoredSoundName) {
        voice_.sounds.push_back({name, terminator != std::string::npos, Samples(data)});
      }
    }
  }

  ByteReader in_;
  uint64_t fileSize_;
  ByteSpan key_;
  KvxFile voice_;
};

}  // namespace

Bytes StoredBytes::unmasked() const {
  Bytes copy(bytes.begin(), bytes.end());
  ApplyMask(copy, key);
  return copy;
}

ClearBytes::ClearBytes(const StoredBytes& stored) : inPlace_(stored.bytes) {
  if (!stored.key.empty()) copy_ = stored.unmasked();
}

std::optional<KvxFile> KvxFile::Parse(ByteSpan file) { return Parser(file).Parse(); }

}  // namespace zuv::port
