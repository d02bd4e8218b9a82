#include "voicekit/demo/unit_voice.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "port/database/language_table.h"
#include "utilities/ascii.h"

namespace zuv::voicekit {
namespace {

using enum port::TPhoneInfo::Class;

struct PhoneGroup {
  std::string_view names;
  uint32_t classes;
};

constexpr PhoneGroup kPhones[] = {
    {port::kSilenceName, kSilence},
    {"ax aa ae ah ao aw ay eh ey ih iy ow oy uh uw", kVoiced | kVowel},
    {"er", kVoiced | kVowel | kRhotic},
    {"p k", kPlosive},
    {"t", kPlosive | kDental},
    {"b g", kVoiced | kPlosive},
    {"d", kVoiced | kPlosive | kDental},
    {"f hh", kFricative},
    {"s th", kFricative | kDental},
    {"sh", kFricative | kPalatal},
    {"ch", kPlosive | kFricative | kPalatal},
    {"v", kVoiced | kFricative},
    {"z dh", kVoiced | kFricative | kDental},
    {"zh", kVoiced | kFricative | kPalatal},
    {"jh", kVoiced | kPlosive | kFricative | kPalatal},
    {"m ng", kVoiced | kNasal},
    {"n", kVoiced | kNasal | kDental},
    {"l", kVoiced | kDental},
    {"r", kVoiced | kRhotic},
    {"w", kVoiced},
    {"y", kVoiced | kPalatal},
};

// The diphones were recorded slowly and evenly, and nothing predicts durations for this voice. So
// each phone is cut to its usual length in running speech, by dropping periods from its steady
// middle. Left as long as a full vowel, a schwa is heard as one.
struct PhoneLength {
  std::string_view names;
  uint32_t onsetMs;   // the most that is kept of its first half
  uint32_t offsetMs;  // and of its second, which for a plosive holds the burst
};

// Open vowels, diphthongs and affricates need all their length.
constexpr PhoneLength kLengths[] = {
    {"ax", 30, 25},     {"ih uh eh ah", 45, 35}, {"iy uw er", 60, 50},
    {"p t k", 30, 60},  {"b d g", 25, 35},       {"f th s sh", 55, 45},
    {"v z zh", 40, 30}, {"dh hh", 30, 25},       {"m n ng l r w y", 40, 35}};

PhoneLength LengthOf(std::string_view phone) {
  for (const PhoneLength& length : kLengths) {
    if (std::ranges::count(SplitWords(length.names), phone)) return length;
  }
  constexpr uint32_t kUncut = 1000;
  return {phone, kUncut, kUncut};
}

GroupDiphone Shortened(const GroupDiphone& whole) {
  constexpr uint32_t kSamplesPerMs = kDiphoneGroupRate / 1000;
  const std::vector<uint32_t>& pulses = whole.pulses;
  const uint32_t before = LengthOf(whole.left).offsetMs * kSamplesPerMs;
  const uint32_t after = LengthOf(whole.right).onsetMs * kSamplesPerMs;
  size_t first = 0;
  size_t last = pulses.size() - 1;
  while (first + 1 < whole.middle && pulses[whole.middle] - pulses[first + 1] >= before) ++first;
  while (last > whole.middle + 1 && pulses[last - 1] - pulses[whole.middle] >= after) --last;

  const uint32_t begin = first > 0 ? pulses[first - 1] : 0;
  const size_t end = last + 1 < pulses.size() ? pulses[last + 1] : whole.samples.size();
  GroupDiphone cut{whole.left, whole.right, {}, {}, whole.middle - first};
  cut.samples.assign(whole.samples.begin() + begin, whole.samples.begin() + end);
  for (size_t k = first; k <= last; ++k) cut.pulses.push_back(pulses[k] - begin);
  return cut;
}

// The front end writes alphabet="custom".
std::vector<VoicePhone> Phones() {
  std::vector<VoicePhone> phones;
  for (const auto& [names, classes] : kPhones) {
    for (const std::string_view name : SplitWords(names)) {
      phones.push_back(
          {{port::kLanguageEnglishUS, port::kUnknownAlphabet, std::string(name)}, classes});
    }
  }
  return phones;
}

port::PhoneId IdOf(const std::vector<VoicePhone>& phones, std::string_view name) {
  if (name == "pau") name = port::kSilenceName;
  const auto found = std::ranges::find(
      phones, name, [](auto& p) -> auto& { return p.phone.name; });
  return found == phones.end() ? port::kNoPhone : found - phones.begin();
}

// Phones are as far apart as they have different classes. The extra name is no phone of the voice:
// its row serves the half phones beside a break, which should fade into silence.
std::string PhoneDistances(std::vector<VoicePhone> phones) {
  phones.push_back({{.name = "none"}, kSilence});
  std::string names;
  std::string matrix;
  for (const VoicePhone& from : phones) {
    names += from.phone.name + ' ';
    for (const VoicePhone& to : phones) {
      matrix += std::to_string(std::popcount(from.classes ^ to.classes) + (&from != &to)) + ' ';
    }
    matrix += '\n';
  }
  return "en-us custom " + std::to_string(phones.size()) + '\n' + names + '\n' + matrix + matrix +
         matrix;
}

void AddUnit(UnitVoice& voice, const GroupDiphone& diphone, port::PhoneId left,
             port::PhoneId right) {
  std::vector<int16_t>& storage = voice.storages.front();
  const uint32_t base = storage.size();
  storage.insert(storage.end(), diphone.samples.begin(), diphone.samples.end());
  const auto voiced = [&](port::PhoneId id) { return (voice.phones[id].classes & kVoiced) != 0; };

  VoiceUnit unit;
  unit.left = left;
  unit.right = right;
  unit.start = base + diphone.pulses.front();
  unit.end = base + diphone.pulses.back();
  unit.marks.push_back({base, voiced(left)});
  for (size_t k = 0; k < diphone.pulses.size(); ++k) {
    unit.marks.push_back({base + diphone.pulses[k], voiced(k < diphone.middle ? left : right)});
  }
  unit.marks.push_back({static_cast<uint32_t>(storage.size()), voiced(right)});

  const auto pitchBefore = [&](size_t mark) -> uint16_t {
    const uint32_t period = unit.marks[mark].position - unit.marks[mark - 1].position;
    return unit.marks[mark].voiced ? kDiphoneGroupRate / period : 0;
  };
  auto& record = unit.record;
  record.id2 = 2 * voice.units.size();  // none was recorded next to another
  record.midIndex = diphone.middle + 1;
  record.f0Start = pitchBefore(1);
  record.f0Mid = pitchBefore(record.midIndex);
  record.f0End = pitchBefore(unit.marks.size() - 2);
  constexpr uint32_t kSamplesPerDurationUnit = kDiphoneGroupRate / 500;
  const uint32_t middle = unit.marks[record.midIndex].position;
  record.leftDuration = (middle - unit.start) / kSamplesPerDurationUnit;
  record.rightDuration = (unit.end - middle) / kSamplesPerDurationUnit;
  voice.units.push_back(std::move(unit));
}

}  // namespace

UnitVoice ConvertEnglishDiphones(const std::vector<GroupDiphone>& diphones) {
  UnitVoice voice;
  voice.name = kEnglishUnitVoiceName;
  voice.id = 1;
  voice.language = port::kLanguageEnglishUS;
  voice.gender = port::kvx::kMaleVoice;
  voice.sampleRate = kDiphoneGroupRate;
  voice.phones = Phones();
  voice.files["phonedist"] = PhoneDistances(voice.phones);
  voice.storages.resize(1);
  for (const GroupDiphone& diphone : diphones) {
    const port::PhoneId left = IdOf(voice.phones, diphone.left);
    const port::PhoneId right = IdOf(voice.phones, diphone.right);
    // The variants for consonant clusters, such as "s_-_t", have no phones here.
    if (left != port::kNoPhone && right != port::kNoPhone) {
      AddUnit(voice, Shortened(diphone), left, right);
    }
  }
  return voice;
}

Bytes WriteEnglishUnitVoice(const UnitVoice& voice) {
  return WriteKvx(voice, {.packedUnits = true, .packedPitchMarks = true});
}

VoiceConfig EnglishUnitVoiceConfig() {
  VoiceConfig config;
  config.control.samplingRate = kDiphoneGroupRate;
  config.properties = {
      {"_synthesis_type", "UC_M"},
      {"_DB_name", kEnglishUnitVoiceName},
      {"_language", "en"},
      {"_country", "US"},
      {"_locale", "en_US"},
      {"_variant", "l01"},
      {"_XML_Show_SyllableBoundary", "true"},
  };
  return config;
}

}  // namespace zuv::voicekit
