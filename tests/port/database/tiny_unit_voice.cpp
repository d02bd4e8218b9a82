/*
 * Builds a voice in memory by synthesising its recordings and cutting them into diphone units.
 * Each take speaks one script as a row of pulses, collects a mark per pulse and a pitch per phone,
 * and then derives the units from those. Takes append to one of two storages in turn, and random
 * values are seeded by the take, so the same call gives the same voice.
 */
#include "port/database/tiny_unit_voice.h"

#include <cmath>
#include <numbers>
#include <random>

#include "port/database/language_table.h"

namespace zuv::test {
namespace {

using enum port::TPhoneInfo::Class;
using voicekit::UnitVoice;
using voicekit::VoiceUnit;

// Indexed by phone id, so the order must follow TinyPhone and kTinyPhoneNames.
constexpr uint32_t kClasses[] = {kSilence,         kVoiced | kVowel, kVoiced | kVowel,
                                 kVoiced | kNasal, kFricative,       kVoiced | kFricative};
// Covers only the first four phones; Sample returns before the lookup for "s", and "z" is not in
// the script.
constexpr double kResonanceHz[] = {0, 700, 2200, 300};
// Every pair of the digits 0 to 4 once.
constexpr std::string_view kScript = "00102030411213142232433440";
constexpr unsigned kPulsesPerPhone = 10;

constexpr char kDistances[] = R"(en-us custom 4 sil s z none
  0 5 5 0   5 0 1 5   5 1 0 5   0 5 5 0
  0 5 5 0   5 0 1 5   5 1 0 5   0 5 5 0
  0 5 5 0   5 0 1 5   5 1 0 5   0 5 5 0)";

// Callers may pass index - 1 or index - 2 at the start of the script: the unsigned value wraps to
// a huge one and gives kNoPhone.
port::PhoneId PhoneAt(size_t index) {
  return index < kScript.size() ? kScript[index] - '0' : port::kNoPhone;
}

// A pulse rings and dies away before the next.
int16_t Sample(port::PhoneId phone, unsigned sincePulse, std::minstd_rand& random) {
  if (phone == kTinySilence) return 0;
  // The cast comes before the subtraction because the generator's type is unsigned; the noise runs
  // from -1000 to 1000.
  if (phone == kTinyS) return static_cast<int>(random() % 2001) - 1000;
  const double time = static_cast<double>(sincePulse) / kTinyVoiceRate;
  return 12000 * std::exp(-600 * time) *
         std::cos(2 * std::numbers::pi * kResonanceHz[phone] * time);
}

void Record(UnitVoice& voice, unsigned take) {
  std::minstd_rand random(take + 1);
  std::vector<int16_t>& samples = voice.storages[take % 2];
  std::vector<VoiceUnit::Mark> marks;
  std::vector<uint16_t> pitches;
  for (size_t index = 0; index < kScript.size(); ++index) {
    // Later takes draw 111 to 150 samples for each phone, which is 144 down to 106 Hz.
    const unsigned period = take == 0 ? 160 : 150 - random() % 40;
    pitches.push_back(kTinyVoiceRate / period);
    for (unsigned pulse = 0; pulse < kPulsesPerPhone; ++pulse) {
      // Marks count from the start of the storage, which may already hold earlier takes, so they
      // must be noted before the pulse is added.
      marks.push_back(
          {static_cast<uint32_t>(samples.size()), bool(kClasses[PhoneAt(index)] & kVoiced)});
      for (unsigned i = 0; i < period; ++i) samples.push_back(Sample(PhoneAt(index), i, random));
    }
  }

  for (size_t index = 0; index < kTinyUnitsPerTake; ++index) {
    VoiceUnit& unit = voice.units.emplace_back();
    // A unit runs from the middle of one phone to the middle of the next. Unit 0 starts at mark 5
    // and ends at mark 15, and keeps marks 4 to 15, one from before its start.
    const auto first = marks.begin() + index * kPulsesPerPhone + kPulsesPerPhone / 2;
    unit.left = PhoneAt(index);
    unit.right = PhoneAt(index + 1);
    unit.marks.assign(first - 1, first + kPulsesPerPhone + 1);
    unit.start = first->position;
    unit.end = unit.marks.back().position;

    auto& record = unit.record;
    record.id2 = take * kTinyUnitsPerTake + index;
    record.storage = record.domain = take % 2;
    record.sentence = take + 1;
    // Index 6 in the unit's own marks is the first pulse of the right phone: for unit 0, 4 + 6 =
    // mark 10.
    record.midIndex = kPulsesPerPhone / 2 + 1;
    record.f0Start = pitches[index];
    record.f0Mid = record.f0End = pitches[index + 1];
    // Half a phone is five periods, 50 ms at 100 Hz, which gives 25 here: steps of 2 ms.
    record.leftDuration = 2500 / pitches[index];
    record.rightDuration = 2500 / pitches[index + 1];
    record.context = {PhoneAt(index - 1), PhoneAt(index + 2), PhoneAt(index - 2),
                      PhoneAt(index + 3)};
    record.externalCost = random() % 1000 / 1000.0f;
  }
}

}  // namespace

UnitVoice TinyUnitVoice(unsigned takes, const std::string& name) {
  UnitVoice voice;
  voice.name = name;
  voice.id = 0x1234;
  voice.language = port::kLanguageEnglishUS;
  voice.gender = port::kvx::kFemaleVoice;
  voice.sampleRate = kTinyVoiceRate;
  for (size_t id = 0; id < std::size(kClasses); ++id) {
    voice.phones.push_back(
        {{port::kLanguageEnglishUS, port::kUnknownAlphabet, kTinyPhoneNames[id]}, kClasses[id]});
  }
  // Record picks a storage by take % 2, so both must exist before the first take, even if there is
  // only one.
  voice.storages.resize(2);
  for (unsigned take = 0; take < takes; ++take) {
    Record(voice, take);
    voice.files["bnames"] += "take" + std::to_string(take) + '\n';
  }
  voice.files["phonedist"] = kDistances;
  voice.files["domains"] = "calm 0 lively 1";
  voice.sounds = {{"ding", std::vector<int16_t>(3000, 1000)},
                  {"ding", std::vector<int16_t>(100, 2000)}};
  return voice;
}

}  // namespace zuv::test
