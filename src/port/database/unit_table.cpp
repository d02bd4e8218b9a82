/*
 * Turns the stored unit records of a voice into TInstanceData and marks those to avoid. The
 * constructor fixes the order of the recordings, the two load functions note restrictions by id2
 * and skipped recordings by name, and at() decodes one record in the layout that a header flag
 * selects, then applies those notes. Decoded units are not kept here, so notes loaded later show
 * only in units fetched afterwards. A fetched unit is in turn what debugInfo() and pitchMarks()
 * work from.
 */
#include "port/database/unit_table.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::port {
namespace {

// A diphone lasts a fraction of a second; marks far beyond that are damage.
constexpr float kFarthestPitchMark = 60;
// Checked before the result is allocated, so that a damaged count cannot ask for a huge vector.
constexpr uint32_t kMostPitchMarks = 0xFFFF;

// The fields that have one name in both layouts.
template <typename Record>
TInstanceData DecodeCommon(const Record& record) {
  // The id and the times are left to the callers, because the two layouts give them differently.
  TInstanceData unit;
  unit.id2 = record.id2;
  unit.diphone = record.diphone;
  unit.storage = record.storage;
  unit.domain = record.domain;
  unit.leftDuration = record.leftDuration;
  unit.rightDuration = record.rightDuration;
  unit.f0Start = record.f0Start;
  unit.f0Mid = record.f0Mid;
  unit.f0End = record.f0End;
  unit.midIndex = record.midIndex;
  unit.firstPitchMark = record.firstPitchMark;
  unit.pitchMarkCount = record.pitchMarkCount;
  unit.context = record.context;
  unit.prosodicInfo = record.prosodicInfo;
  unit.externalCost = record.externalCost;
  unit.deprecated = record.deprecated != 0;
  return unit;
}

// Up to 17 bits, most significant first. Bits past the end are 0.
uint32_t BitsAt(ByteSpan bytes, uint64_t firstBit, unsigned count) {
  // Three bytes are enough: a value starts at most 7 bits into the first, and 7 + 17 = 24. For bit
  // 13 and a count of 17, the window starts at byte 1 and is shifted right by 24 - 5 - 17 = 2.
  constexpr uint64_t kWindowBytes = 3;
  const uint64_t first = firstBit / 8;
  uint32_t window = 0;
  if (first + kWindowBytes <= bytes.size()) {
    window = uint32_t{bytes[first]} << 16 | uint32_t{bytes[first + 1]} << 8 | bytes[first + 2];
  } else {
    for (uint64_t at = first; at < first + kWindowBytes; ++at) {
      window = window << 8 | (at < bytes.size() ? bytes[at] : 0);
    }
  }
  return window >> (24 - firstBit % 8 - count) & ((1u << count) - 1);
}

// Bit 0 is the top bit of the first byte, so bit 10 is bit 5 of byte 1, counted from the low end.
// Bits past the end read as false.
bool BitAt(ByteSpan bytes, uint64_t bit) {
  return bit / 8 < bytes.size() && (bytes[bit / 8] >> (7 - bit % 8) & 1);
}

// 0 when there is none.
int64_t TakeInteger(std::string_view& line) {
  const auto number = LeadingInt64(line);
  line.remove_prefix(number.size);
  return number.value;
}

}  // namespace

UnitTable::UnitTable(const KvxFile& file, std::string_view baseNames) : file_(file) {
  for (const std::string_view name : SplitWords(baseNames)) {
    recordings_.push_back({std::string(name)});
  }
}

void UnitTable::loadBadUnits(std::string_view skips) {
  // Forgets what an earlier call loaded. The count is widened before 1 is added, so the sum cannot
  // wrap in 32 bits.
  restrictions_.assign(size_t{size()} + 1, {});
  while (!skips.empty()) {
    std::string_view line = TakeField(skips, '\n');
    const int64_t number = TakeInteger(line);
    const bool left = TakeInteger(line) != 0;
    const bool right = TakeInteger(line) != 0;
    // Missing flags read as 0, so a line holding just "12" marks the unit with id2 11 as bad.
    if (number <= 0 || number > std::ssize(restrictions_)) continue;
    Restrictions& unit = restrictions_[number - 1];
    if (left || right) {
      // A later line for the same unit replaces its flags but leaves an earlier bad mark in place.
      unit.noBreakLeft = left;
      unit.noBreakRight = right;
    } else {
      unit.bad = true;
    }
  }
}

// The list is looked up in the voice's own recordings, so that however long it is, it costs no
// memory beyond its text.
void UnitTable::loadBaseNameSkips(std::string_view names) {
  // Recordings may share a name, and a skip then applies to all of them. The keys point into
  // recordings_, which must not grow while this map lives.
  std::multimap<std::string_view, Recording*> byName;
  for (Recording& recording : recordings_) {
    recording.skipped = false;
    byName.emplace(recording.baseName, &recording);
  }
  Words words(names);
  while (const auto name = words.next()) {
    const auto [first, last] = byName.equal_range(*name);
    for (auto named = first; named != last; ++named) named->second->skipped = true;
  }
}

std::optional<TInstanceData> UnitTable::at(uint32_t position) const {
  if (position >= size()) return std::nullopt;
  TInstanceData unit =
      file_.header.unitsFlags & kvx::kPackedUnits ? DecodePacked(position) : DecodePlain(position);
  // Until loadBadUnits() has run the list is empty, and the unit keeps its decoded defaults.
  if (unit.id2 < restrictions_.size()) {
    const Restrictions& restrictions = restrictions_[unit.id2];
    unit.isGood = !restrictions.bad;
    unit.canBreakLeft = !restrictions.noBreakLeft;
    unit.canBreakRight = !restrictions.noBreakRight;
  }
  // This has to follow the block above, which assigns isGood and would otherwise undo the skip.
  if (const Recording* recording = RecordingOf(unit); recording && recording->skipped) {
    unit.isGood = false;
  }
  return unit;
}

TInstanceData UnitTable::DecodePlain(uint32_t position) const {
  using Record = kvx::PlainUnitRecord;
  const auto stored = Table<Record>(file_.units.bytes()).slice(position, 1);
  const Record record = stored[0];
  const auto spectrumAt = [&](size_t offset) {
    // Read from the stored bytes, not from the local copy. The left array's size serves both
    // sides.
    return Table<float>(stored.bytes().subspan(offset, sizeof record.leftSpectrum));
  };

  TInstanceData unit = DecodeCommon(record);
  unit.id = record.id;
  unit.sentence = record.sentence;
  unit.debugNumber = record.debugNumber;
  unit.startTime = record.startTime;
  unit.midTime = record.midTime;
  unit.endTime = record.endTime;
  unit.leftSpectrum = spectrumAt(offsetof(Record, leftSpectrum));
  unit.rightSpectrum = spectrumAt(offsetof(Record, rightSpectrum));
  return unit;
}

TInstanceData UnitTable::DecodePacked(uint32_t position) const {
  const auto record = Table<kvx::PackedUnitRecord>(file_.units.bytes())[position];
  const double rate = file_.header.sampleRate;
  TInstanceData unit = DecodeCommon(record);
  unit.id = position;
  // The rate is a double, so the division keeps fractions of a second.
  unit.startTime = record.startSample / rate;
  unit.midTime = record.midSample / rate;
  unit.endTime = record.endSample / rate;
  return unit;
}

const UnitTable::Recording* UnitTable::RecordingOf(const TInstanceData& unit) const {
  // Sentences count from 1, so sentence 1 is recordings_[0]; 0 has no recording.
  const bool known = unit.sentence >= 1 && unit.sentence <= recordings_.size();
  return known ? &recordings_[unit.sentence - 1] : nullptr;
}

std::string UnitTable::debugInfo(const TInstanceData& unit) const {
  const Recording* recording = RecordingOf(unit);
  return recording ? "db/" + recording->baseName + "/" + std::to_string(unit.debugNumber) : "";
}

std::vector<PitchMark> UnitTable::pitchMarks(const TInstanceData& unit, uint32_t limit) const {
  const ByteSpan table = file_.pitchMarks;
  const bool packed = file_.header.pitchMarksFlags & kvx::kPackedPitchMarks;
  const uint64_t bits = packed ? kvx::kPackedPitchMarkBits : 8 * sizeof(float);
  const uint64_t first = unit.firstPitchMark;
  // The last packed value may begin in the table and end past it.
  const uint64_t available = (8 * table.size() + bits - 1) / bits;
  // The whole run of marks must fit, even if `limit` asks for fewer.
  if (unit.pitchMarkCount > kMostPitchMarks || first + unit.pitchMarkCount > available) return {};

  std::vector<PitchMark> marks(std::min(limit, unit.pitchMarkCount));
  int64_t sample = 0;
  for (size_t k = 0; k < marks.size(); ++k) {
    if (packed) {
      // The first value leads back from the unit's start, each further one on from the last mark.
      const int64_t distance = BitsAt(table, (first + k) * bits, bits);
      // Stored values 120, 50, 60 give samples -120, -70, -10.
      sample += k == 0 ? -distance : distance;
      marks[k].time = static_cast<float>(static_cast<double>(sample) / file_.header.sampleRate);
    } else {
      marks[k].time = Table<float>(table)[first + k];
    }
    // Written as a negation so that NaN fails too. One bad mark discards the whole list.
    if (!(std::abs(marks[k].time) <= kFarthestPitchMark)) return {};
    marks[k].voiced = BitAt(file_.voicing, first + k);
  }
  return marks;
}

}  // namespace zuv::port
