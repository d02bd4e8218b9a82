/*
 * Answers the questions that synthesis asks of one loaded voice. queryDiphone turns a pair of
 * phones into a diphone id, getDiphone turns that id into a range of recorded units, and
 * fillAudioData and getInstPitchMarks deliver the sound and marks of one unit. Attributes, domains
 * and phone distances are small texts among the voice's sub-files, read once in the constructor.
 * Side files and the prosody model are loaded by separate calls.
 */
#include "port/database/packed_diphone_db.h"

#include <algorithm>
#include <cmath>

#include "port/database/language_table.h"
#include "port/xml/xstring.h"
#include "utilities/ascii.h"
#include "utilities/files.h"
#include "utilities/numbers.h"

namespace zuv::port {
namespace {

// Seconds of audio read past a unit's end, and before its start if it has no pitch marks.
constexpr double kAudioMargin = 1 / 44.1;

}  // namespace

// The parsed file points into mapped bytes, so the mapping is kept with it. Members are
// initialized in the order of their declaration, and file_ has to come before name_, units_ and
// phoneDistances_, which read from it.
TPackBinDiphoneDB::TPackBinDiphoneDB(KvxFile file, FileMapper mapping)
    : mapping_(std::move(mapping)),
      file_(std::move(file)),
      name_(file_.header.voiceName()),
      units_(file_, FileText("bnames")),
      phoneDistances_(FileText("phonedist"), file_.phones) {
  const std::string attributes = FileText("attributes");
  auto words = SplitWords(attributes);
  // Words are taken in pairs of name and value. A last word without a value is dropped, and a
  // repeated name keeps its last value.
  for (size_t i = 0; i + 1 < words.size(); i += 2)
    attributes_[std::string(words[i])] = words[i + 1];

  const std::string domains = FileText("domains");
  words = SplitWords(domains);
  for (size_t i = 0; i + 1 < words.size(); i += 2) {
    const auto id = ParseInteger(words[i + 1]);
    // The first value that is not a number ends the list: "news 3 chat x ads 4" keeps only "news".
    // A number out of range keeps its name, but with kNoDomain.
    if (!id) break;
    domains_[std::string(words[i])] = *id >= 0 && *id < kNoDomain ? *id : kNoDomain;
  }
}

void TPackBinDiphoneDB::loadSideFiles(const SideFiles& files) {
  if (files.skips) units_.loadBadUnits(files.skips->text);
  if (files.baseNameSkips) units_.loadBaseNameSkips(files.baseNameSkips->text);
}

void TPackBinDiphoneDB::loadHTSModel(const std::string& fileName) {
  const auto has = [&](std::string_view name) { return file_.files.contains(name); };
  const auto data = [&](std::string_view name) { return getFileData(name).value_or(Bytes()); };
  // One complete pair, durations or pitch, is enough for the voice's own model to win over
  // `fileName`. Entries that are absent are passed as empty data.
  if ((has("dur-pdf") && has("dur-tree")) || (has("lf0-pdf") && has("lf0-tree"))) {
    prosodyModel_.loadModelData(data("dur-pdf"), data("dur-tree"), data("lf0-pdf"),
                                data("lf0-tree"));
  } else if (!fileName.empty()) {
    prosodyModel_.loadModelData(fileName);
  }
}

void TPackBinDiphoneDB::predictProsody(std::vector<TProsodyData>& phones) const {
  prosodyModel_.predict(phones, file_.phones);
}

uint32_t TPackBinDiphoneDB::getLanguageID() const {
  if (file_.header.language != 0) return file_.header.language;
  return file_.phones.contains(0) ? file_.phones.phone(0).language : kUnknownLanguage;
}

Table<kvx::DiphoneRecord> TPackBinDiphoneDB::diphones() const {
  // Records past the last id cannot be named.
  const Table<kvx::DiphoneRecord> all(file_.diphones.bytes());
  // The id 65535 is kNoDiphone, so the highest usable one is 65534.
  return all.slice(0, std::min<size_t>(all.size(), kNoDiphone));
}

DiphoneId TPackBinDiphoneDB::FindExactDiphone(PhoneId left, PhoneId right) const {
  const auto table = diphones();
  // Relies on the table being sorted by left, then right phone. The search stops at the first
  // record not below the pair: looking for (5, 7) among (5, 6) and (5, 9) it stops at (5, 9), and
  // the comparison below turns that into kNoDiphone.
  const size_t at = table.partitionPoint([&](const kvx::DiphoneRecord& record) {
    return std::pair(record.left, record.right) < std::pair(left, right);
  });
  return at < table.size() && table[at].left == left && table[at].right == right ? at : kNoDiphone;
}

// Two phones of a second language fall back on those of the same names in the voice's own.
DiphoneId TPackBinDiphoneDB::FindDiphone(PhoneId left, PhoneId right) const {
  const PhoneSet& phones = file_.phones;
  const DiphoneId exact = FindExactDiphone(left, right);
  if (exact != kNoDiphone || !phones.contains(left) || !phones.contains(right)) return exact;

  const uint8_t own = phones.phone(0).language;
  const TPhone& a = phones.phone(left);
  const TPhone& b = phones.phone(right);
  // A pair of mixed languages has no fallback, and for a pair already in the voice's own language
  // the exact search has settled it.
  if (own == kUnknownLanguage || a.language != b.language || a.language == own) return kNoDiphone;
  return FindExactDiphone(phones.find(a.name, own, a.alphabet),
                          phones.find(b.name, own, b.alphabet));
}

DiphoneId TPackBinDiphoneDB::queryDiphone(const TTargetData& target) const {
  const TargetPhone& left = target.left;
  const TargetPhone& right = target.right;
  DiphoneId nearest = FindDiphone(left.id, right.id);
  if (nearest != kNoDiphone || !(left.replaceable || right.replaceable)) return nearest;

  // Only one side is ever replaced, the left one if both may be.
  const auto* row = phoneDistances_.row(left.replaceable ? left.id : right.id);
  if (!row) return kNoDiphone;
  const auto type =
      left.replaceable ? PhoneDistanceType::AsLeftPhone : PhoneDistanceType::AsRightPhone;
  float least = 0;
  for (const auto& [standIn, distances] : *row) {
    const float distance = distances[static_cast<size_t>(type)];
    // Candidates no nearer than the best so far are skipped before the costlier search, so the
    // first of equals stays. With distances 0.8, 0.3 and 0.5, where the second has no diphone, 0.8
    // is taken, 0.3 is passed over and 0.5 wins.
    if (nearest != kNoDiphone && !(distance < least)) continue;
    const DiphoneId id =
        left.replaceable ? FindDiphone(standIn, right.id) : FindDiphone(left.id, standIn);
    if (id == kNoDiphone) continue;
    nearest = id;
    least = distance;
  }
  return nearest;
}

bool TPackBinDiphoneDB::getDiphone(DiphoneId id, TTargetData& target) const {
  if (id >= diphones().size()) return false;
  const kvx::DiphoneRecord record = diphones()[id];
  const PhoneSet& phones = file_.phones;
  if (!phones.contains(record.left) || !phones.contains(record.right)) return false;

  const auto fill = [&](TargetPhone& phone, PhoneId phoneId) {
    phone.id = phoneId;
    phone.name = phones.phone(phoneId).name;
    phone.info = phones.info(phoneId);
  };
  fill(target.left, record.left);
  fill(target.right, record.right);
  target.referenceDuration = record.referenceDuration;
  // The start is clamped first, so that the subtraction below cannot go under zero. With 100
  // units, a record of 30 units from 90 is cut to 10, and one that starts at 120 gets none.
  target.firstInstance = std::min(record.firstUnit, units_.size());
  target.instanceCount = std::min(record.unitCount, units_.size() - target.firstInstance);
  return true;
}

std::vector<PitchMark> TPackBinDiphoneDB::getInstPitchMarks(const TInstanceData& unit) const {
  return units_.pitchMarks(unit, unit.pitchMarkCount);
}

// Returns how many seconds into `samples` the unit starts. At 16000 Hz, a unit from 1.0 to 1.1 s
// whose first mark lies at -0.005 is read from about sample 15920, and the result is about 0.005.
// The end margin takes it to sample 17962, some 2042 samples in all. A positive `extent` replaces
// the unit's own length.
double TPackBinDiphoneDB::fillAudioData(const TInstanceData& unit, double extent,
                                        std::vector<int16_t>& samples) const {
  // The buffer keeps its old samples until it is filled, so that only new room gets zeroed.
  if (unit.storage >= file_.storages.size()) {
    samples.clear();
    return 0;
  }
  const TPCMAudioReader& storage = file_.storages[unit.storage];
  const double rate = getSampleRate();
  const auto firstMark = units_.pitchMarks(unit, 1);
  const double lead = firstMark.empty() ? kAudioMargin : -firstMark.front().time;
  const double endTime = extent > 0 ? unit.startTime + extent : unit.endTime;

  // A lead that reaches back before the storage is cut at sample 0; the returned offset shrinks
  // with it.
  const double first = std::floor(std::max((unit.startTime - lead) * rate + kSampleTolerance, 0.0));
  const double end = std::min<double>((endTime + kAudioMargin) * rate, storage.size());
  // The negated test also catches times that are NaN, for which every comparison is false.
  if (!(first < end)) {
    samples.clear();
    return 0;
  }
  samples.resize(static_cast<size_t>(end - first));
  storage.readAt(static_cast<uint64_t>(first), samples);
  return unit.startTime - first / rate;
}

TPCMAudioReader TPackBinDiphoneDB::getSmiley(std::string_view name, unsigned index) const {
  for (const StoredSound& sound : file_.sounds) {
    const bool matches = StartsWithIgnoringAsciiCase(name, sound.name) &&
                         (!sound.wholeName || name.size() == sound.name.size());
    // `index` counts down on matches only, so 1 picks the second matching sound. When there are
    // too few, the caller gets an empty reader.
    if (matches && index-- == 0) return sound.samples;
  }
  return {};
}

std::optional<Bytes> TPackBinDiphoneDB::getFileData(std::string_view name) const {
  // Any folder is cut off: "snd/ding.wav" looks up "ding.wav". Without a slash, npos + 1 wraps to
  // 0 and the whole name is used.
  const auto file = file_.files.find(name.substr(name.find_last_of("/\\") + 1));
  if (file == file_.files.end()) return std::nullopt;
  return file->second.unmasked();
}

std::string TPackBinDiphoneDB::FileText(std::string_view name) const {
  // An absent file reads as empty text, so the constructor needs no check for optional ones.
  const Bytes data = getFileData(name).value_or(Bytes());
  const std::string_view text = AsText(data);
  return std::string(text.substr(0, text.find('\0')));
}

uint16_t TPackBinDiphoneDB::getDomainId(std::string_view name) const {
  const auto found = domains_.find(name);
  return found == domains_.end() ? kNoDomain : found->second;
}

std::optional<std::string_view> TPackBinDiphoneDB::getDomainName(uint16_t id) const {
  for (const auto& [name, domainId] : domains_) {
    // Where several names share an id, the first in the map's order is returned, as a view of the
    // map's own key.
    if (domainId == id) return name;
  }
  return std::nullopt;
}

}  // namespace zuv::port
