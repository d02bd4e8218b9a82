#include "voicekit/unit_selection/kvx_writer.h"

#include <algorithm>
#include <stdexcept>

#include "port/database/file_mapper.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit {
namespace {

namespace kvx = port::kvx;

uint32_t Fitting(int64_t value, unsigned bits, const char* field) {
  if (value < 0 || value >> bits != 0) {
    throw std::runtime_error(std::string("the voice file has no room for this ") + field + ": " +
                             std::to_string(value));
  }
  return value;
}

// Most significant bit first.
class BitWriter {
 public:
  void Add(uint32_t value, unsigned bits) {
    for (; bits-- > 0; ++count_) {
      if (count_ % 8 == 0) bytes_.push_back(0);
      bytes_.back() |= (value >> bits & 1) << (7 - count_ % 8);
    }
  }

  size_t count() const { return count_; }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
  size_t count_ = 0;
};

kvx::PackedUnitRecord Pack(const kvx::PlainUnitRecord& plain, const VoiceUnit& unit, uint32_t mid) {
  kvx::PackedUnitRecord packed{};
  packed.deprecated = plain.deprecated != 0;
  packed.id2 = Fitting(plain.id2, 21, "unit number");
  packed.midIndex = Fitting(plain.midIndex, 10, "middle mark");
  packed.f0Start = Fitting(plain.f0Start, 10, "pitch");
  packed.f0Mid = Fitting(plain.f0Mid, 10, "pitch");
  packed.f0End = Fitting(plain.f0End, 10, "pitch");
  packed.storage = Fitting(plain.storage, 2, "storage");
  packed.domain = Fitting(plain.domain, 6, "domain");
  packed.pitchMarkCount = Fitting(plain.pitchMarkCount, 10, "number of pitch marks");
  packed.diphone = plain.diphone;
  packed.firstPitchMark = plain.firstPitchMark;
  packed.startSample = unit.start;
  packed.midSample = mid;
  packed.endSample = unit.end;
  packed.externalCost = plain.externalCost;
  packed.leftDuration = plain.leftDuration;
  packed.rightDuration = plain.rightDuration;
  packed.context = plain.context;
  packed.prosodicInfo = plain.prosodicInfo;
  return packed;
}

class KvxWriter {
 public:
  KvxWriter(const UnitVoice& voice, const KvxLayout& layout)
      : voice_(voice), layout_(layout), masked_(layout.maskKey.empty() ? 0 : kvx::kMasked) {}

  Bytes Write() {
    for (const auto& [phones, units] : UnitsByDiphone()) AddDiphone(units);
    out_.zeros(sizeof header_ + voice_.storages.size() * sizeof(kvx::StorageRecord));
    DescribeVoice();
    WritePhones();
    WriteTables();
    WriteStorages();
    WriteSubFiles();
    out_.patch(0, header_);
    return out_.take();
  }

 private:
  using Units = std::vector<const VoiceUnit*>;

  std::map<std::pair<port::PhoneId, port::PhoneId>, Units> UnitsByDiphone() const {
    std::map<std::pair<port::PhoneId, port::PhoneId>, Units> diphones;
    for (const VoiceUnit& unit : voice_.units) diphones[{unit.left, unit.right}].push_back(&unit);
    return diphones;
  }

  double Seconds(double samples) const { return samples / voice_.sampleRate; }

  void AddDiphone(const Units& units) {
    double samples = 0;
    for (const VoiceUnit* unit : units) samples += unit->end - unit->start;
    diphones_.write(kvx::DiphoneRecord{units[0]->left, units[0]->right,
                                       static_cast<float>(Seconds(samples / units.size())),
                                       header_.unitsCount, static_cast<uint32_t>(units.size())});
    for (const VoiceUnit* unit : units) AddUnit(*unit);
    Fitting(++header_.diphonesCount, 16, "number of diphones");
  }

  void AddUnit(const VoiceUnit& unit) {
    kvx::PlainUnitRecord record = unit.record;
    const uint32_t mid = unit.marks.empty() ? unit.start : unit.marks.at(record.midIndex).position;
    record.id = header_.unitsCount++;
    record.diphone = header_.diphonesCount;
    record.startTime = Seconds(unit.start);
    record.midTime = Seconds(mid);
    record.endTime = Seconds(unit.end);
    record.firstPitchMark = voicing_.count();
    record.pitchMarkCount = unit.marks.size();
    layout_.packedUnits ? units_.write(Pack(record, unit, mid)) : units_.write(record);

    for (size_t k = 0; k < unit.marks.size(); ++k) {
      const int64_t position = unit.marks[k].position;
      voicing_.Add(unit.marks[k].voiced, 1);
      if (layout_.packedPitchMarks) {
        const int64_t distance = k ? position - unit.marks[k - 1].position : unit.start - position;
        packedMarks_.Add(Fitting(distance, kvx::kPackedPitchMarkBits, "pitch period"),
                         kvx::kPackedPitchMarkBits);
      } else {
        marks_.f32(static_cast<float>(Seconds(position - unit.start)));
      }
    }
  }

  void DescribeVoice() {
    if (voice_.name.size() > header_.name.size() ||
        layout_.maskKey.size() > header_.maskKey.size()) {
      throw std::runtime_error("the voice's name or mask key is too long");
    }
    header_.tag = {'k', 'v', 'x'};
    header_.version = kvx::kVersion;
    header_.headerSize = sizeof header_;
    std::ranges::copy(voice_.name, header_.name.begin());
    std::ranges::copy(layout_.maskKey, header_.maskKey.begin());
    header_.maskLength = layout_.maskKey.size();
    header_.idWord = voice_.id ^ ByteReader(header_.maskKey).u32();
    header_.sampleRate = voice_.sampleRate;
    header_.language = voice_.language;
  }

  // Returns where the bytes start.
  uint64_t WriteMasked(Bytes bytes) {
    port::ApplyMask(bytes, AsBytes(layout_.maskKey));
    return out_.bytes(bytes).size() - bytes.size();
  }

  void WritePhones() {
    ByteWriter table;
    for (const auto& [phone, classes] : voice_.phones) {
      table.u32(classes).u8(phone.language).u8(phone.alphabet);
      for (const char c : phone.name) table.u16(static_cast<uint8_t>(c));
      table.u16(0);
    }
    header_.phonesOffset = WriteMasked(table.take());
    header_.phonesCount = Fitting(voice_.phones.size(), 16, "number of phones");
    header_.phonesFlags = masked_ | voice_.gender;
  }

  void WriteTables() {
    header_.diphonesOffset = WriteMasked(diphones_.take());
    header_.diphonesFlags = masked_;
    header_.unitsOffset = WriteMasked(units_.take());
    header_.unitsFlags = masked_ | (layout_.packedUnits ? kvx::kPackedUnits : 0);

    marks_.bytes(packedMarks_.bytes());
    marks_.zeros(-marks_.size() % sizeof(uint32_t));
    header_.pitchMarksOffset = out_.size();
    header_.pitchMarksCount = marks_.size() / sizeof(uint32_t);
    header_.pitchMarksFlags = layout_.packedPitchMarks ? kvx::kPackedPitchMarks : 0;
    header_.voicingOffset = out_.bytes(marks_.data()).size();
    header_.voicingSize = voicing_.bytes().size();
    out_.bytes(voicing_.bytes());
  }

  void WriteStorages() {
    header_.filesBase = out_.size();
    for (const auto& samples : voice_.storages) {
      const uint64_t offset = WriteMasked(ByteWriter().table(samples).take());
      out_.patch(sizeof header_ + header_.storageCount++ * sizeof(kvx::StorageRecord),
                 kvx::StorageRecord{offset, out_.size() - offset, masked_, 0});
    }
    header_.filesBaseSize = out_.size() - header_.filesBase;
  }

  void WriteItem(ByteSpan bytes, uint32_t flags = 0) {
    out_.u32(flags | masked_).u64(bytes.size());
    WriteMasked(Bytes(bytes.begin(), bytes.end()));
  }

  void WriteSubFiles() {
    for (const auto& [name, content] : voice_.files) {
      WriteItem(AsBytes(name));
      WriteItem(AsBytes(content));
    }
    for (const auto& [name, samples] : voice_.sounds) {
      WriteItem(AsBytes(name), kvx::kStoredSoundName);
      WriteItem(ByteWriter().table(samples).data());
    }
    header_.filesEnd = out_.size();
  }

  const UnitVoice& voice_;
  const KvxLayout& layout_;
  const uint32_t masked_;
  port::TBinVoiceHeader header_{};
  ByteWriter diphones_;
  ByteWriter units_;
  ByteWriter marks_;
  BitWriter packedMarks_;
  BitWriter voicing_;
  ByteWriter out_;
};

}  // namespace

Bytes WriteKvx(const UnitVoice& voice, const KvxLayout& layout) {
  return KvxWriter(voice, layout).Write();
}

}  // namespace zuv::voicekit
