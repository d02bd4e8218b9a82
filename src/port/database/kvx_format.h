// The records of a voice database file (.kvx), as they are stored: little-endian, with offsets
// counted from the start of the file. The reader and the voice kit's writer share them.
//
//   header | storage table | phones | diphones | units | pitch marks | voicing | audio | sub-files
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "utilities/byte_reader.h"

namespace zuv::port {

using PhoneId = uint16_t;
using DiphoneId = uint16_t;
inline constexpr PhoneId kNoPhone = 0xFFFF;
inline constexpr DiphoneId kNoDiphone = 0xFFFF;

namespace kvx {

inline constexpr uint8_t kVersion = 6;

// Flag bits
inline constexpr uint32_t kMasked = 1;     // the phone, diphone and unit tables, storages and items
inline constexpr uint32_t kMaleVoice = 4;  // phonesFlags
inline constexpr uint32_t kFemaleVoice = 8;       // phonesFlags
inline constexpr uint32_t kPackedUnits = 2;       // unitsFlags
inline constexpr uint32_t kNoPitchMarks = 1;      // pitchMarksFlags
inline constexpr uint32_t kPackedPitchMarks = 2;  // pitchMarksFlags
inline constexpr uint32_t kStoredSoundName = 2;   // an item of the sub-file area

inline constexpr unsigned kPackedPitchMarkBits = 11;
inline constexpr size_t kSpectrumLength = 12;

}  // namespace kvx

struct TBinVoiceHeader {
  std::array<uint8_t, 3> tag;  // not read
  uint8_t version;
  uint32_t headerSize;  // informational
  std::array<char, 31> name;
  uint8_t reserved0;
  uint32_t sampleRate;
  uint32_t idWord;
  uint32_t storageCount;
  uint32_t language;  // 0: that of phone 0
  uint64_t phonesOffset;
  uint32_t phonesCount;  // only the low 16 bits count
  uint32_t phonesFlags;
  uint64_t diphonesOffset;  // also the end of the phone table
  uint32_t diphonesCount;
  uint32_t diphonesFlags;
  uint64_t unitsOffset;
  uint32_t unitsCount;
  uint32_t unitsFlags;
  uint64_t pitchMarksOffset;
  uint32_t pitchMarksCount;  // in 4-byte words
  uint32_t pitchMarksFlags;
  uint64_t voicingOffset;  // 0: no voicing bits
  uint64_t voicingSize;
  uint64_t reserved1;
  uint64_t filesBase;  // the sub-file area starts at filesBase + filesBaseSize
  uint64_t filesBaseSize;
  uint32_t reserved2;
  uint32_t maskLength;
  uint32_t reserved3;
  std::array<uint8_t, 20> maskKey;  // a longer key runs on into the fields that follow
  uint64_t filesEnd;                // 0: the end of the file
  uint64_t reserved4;

  std::string_view voiceName() const {
    const std::string_view padded(name.data(), name.size());
    return padded.substr(0, padded.find('\0'));
  }

  uint32_t voiceId() const { return idWord ^ ByteReader(maskKey).u32(); }
};
static_assert(sizeof(TBinVoiceHeader) == 208 && offsetof(TBinVoiceHeader, sampleRate) == 40 &&
              offsetof(TBinVoiceHeader, filesBase) == 144 &&
              offsetof(TBinVoiceHeader, maskKey) == 172);

// Nothing when `file` is shorter than a header. No field is checked.
inline std::optional<TBinVoiceHeader> ReadVoiceHeader(ByteSpan file) {
  ByteReader in(file);
  const auto header = in.read<TBinVoiceHeader>();
  return in.ok() ? std::optional(header) : std::nullopt;
}

// The kind of pause that ends a phrase.
enum class PauseType : uint8_t { None, Comma, Affirmative, Question, WhQuestion, Exclamation };

// Where a diphone stands in its word and phrase. Every count stops at its field's maximum.
struct TProsodicInfo {
  uint8_t boundary : 1;  // a word boundary, or either phone is a silence
  uint8_t shortPause : 1;
  uint8_t sinceBoundary : 3;  // in diphones, as are the next three
  uint8_t untilBoundary : 3;
  uint8_t leftVowel : 1;
  uint8_t rightVowel : 1;
  uint8_t sinceVowel : 3;
  uint8_t untilVowel : 3;
  uint8_t leftStress : 4;
  uint8_t lastStress : 4;
  uint8_t sinceStress : 4;  // in vowels, as are the counts below
  uint8_t rightStress : 4;
  uint8_t nextStress : 4;
  uint8_t untilStress : 4;
  uint8_t precedingPause : 4;  // a PauseType
  uint8_t sincePause : 4;
  uint8_t followingPause : 4;  // a PauseType
  uint8_t untilPause : 4;
  std::array<uint8_t, 2> reserved0;
  uint8_t reserved1 : 7;
  uint8_t syllableBoundary : 1;
  // How well a recorded unit suits each place, from 0 to 255. Targets leave them 0.
  uint8_t afterSilenceWeight;
  uint8_t affirmativeWeight;
  uint8_t exclamationWeight;
  uint8_t questionWeight;
  uint8_t whQuestionWeight;
  uint8_t commaWeight;
};
static_assert(sizeof(TProsodicInfo) == 16 && offsetof(TProsodicInfo, afterSilenceWeight) == 10);

// The two phones before a diphone and the two after it.
struct PhoneContext {
  PhoneId l = kNoPhone;
  PhoneId r = kNoPhone;
  PhoneId ll = kNoPhone;
  PhoneId rr = kNoPhone;
};

namespace kvx {

// One run of signed 16-bit samples. These records follow the header.
struct StorageRecord {
  uint64_t offset;
  uint64_t size;
  uint32_t flags;
  uint32_t reserved;
};
static_assert(sizeof(StorageRecord) == 24);

// Sorted by left phone, then right phone.
struct DiphoneRecord {
  PhoneId left;
  PhoneId right;
  float referenceDuration;  // seconds
  uint32_t firstUnit;
  uint32_t unitCount;
};
static_assert(sizeof(DiphoneRecord) == 16);

struct PlainUnitRecord {
  uint32_t id;
  uint32_t id2;
  uint8_t deprecated;
  uint8_t domain;
  uint8_t storage;
  uint8_t debugNumber;
  uint16_t sentence;  // from 1; 0 for none
  DiphoneId diphone;
  double startTime;
  double midTime;
  double endTime;
  uint16_t f0Start;
  uint16_t f0Mid;
  uint16_t f0End;
  uint16_t midIndex;
  float externalCost;
  uint16_t leftDuration;
  uint16_t rightDuration;
  PhoneContext context;
  TProsodicInfo prosodicInfo;
  uint32_t firstPitchMark;
  uint32_t pitchMarkCount;
  std::array<float, kSpectrumLength> leftSpectrum;
  std::array<float, kSpectrumLength> rightSpectrum;
};
static_assert(sizeof(PlainUnitRecord) == 184 && offsetof(PlainUnitRecord, prosodicInfo) == 64);

struct PackedUnitRecord {
  uint32_t deprecated : 1;
  uint32_t id2 : 21;
  uint32_t midIndex : 10;
  uint32_t f0Start : 10;
  uint32_t f0Mid : 10;
  uint32_t f0End : 10;
  uint32_t storage : 2;
  uint16_t domain : 6;
  uint16_t pitchMarkCount : 10;
  DiphoneId diphone;
  uint32_t firstPitchMark;
  uint32_t startSample;
  uint32_t midSample;
  uint32_t endSample;
  float externalCost;
  uint16_t leftDuration;
  uint16_t rightDuration;
  PhoneContext context;
  TProsodicInfo prosodicInfo;
};
static_assert(sizeof(PackedUnitRecord) == 60 && offsetof(PackedUnitRecord, prosodicInfo) == 44);

}  // namespace kvx
}  // namespace zuv::port
