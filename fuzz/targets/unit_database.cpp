// The database (.kvx) of a unit-selection voice, which then speaks.
// Input: the file; or an empty part and then the sub-files for a sound voice, whose texts can so
// change their length.
#include "fuzz/hosts.h"
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "port/core/port_root.h"
#include "port/database/tiny_unit_voice.h"
#include "voicekit/common/byte_writer.h"
#include "zuv/port.h"

namespace zuv::fuzz {
namespace {

using voicekit::UnitVoice;

// Builds a tiny voice with a prosody model, writes it as a database under the port root and has
// the service speak a fixed XML text with it. An input either replaces that database outright or
// supplies sub-files for the built voice, in the order of this list. The voice and the root last
// across runs, and each run overwrites the same file.
constexpr const char* kSubFiles[] = {"attributes", "phonedist", "domains",  "bnames",
                                     "dur-tree",   "dur-pdf",   "lf0-tree", "lf0-pdf"};
constexpr char kXml[] =
    "<speak domain='calm' visemes='true' debugInfo='true'><phoneme alias='a|m|z'/><break/>"
    "<prosody pitch='high' rate='fast'><phoneme alias='i1|s'/></prosody><audio src='ding'/>"
    "</speak>";

// At a fraction of its sampling rate, so that few mutations are spent on samples.
UnitVoice SmallVoice(unsigned takes) {
  constexpr unsigned kStep = 16;
  UnitVoice voice = test::TinyUnitVoice(takes);
  voice.sampleRate /= kStep;
  voice.sounds[0].samples.resize(100);
  for (std::vector<int16_t>& samples : voice.storages) {
    // Thins in place: the read index i * 16 is never behind the write index i, so no sample is
    // overwritten before it is read. Of 1000 samples 62 stay, the last taken from index 976.
    for (size_t i = 0; i < samples.size() / kStep; ++i) samples[i] = samples[i * kStep];
    samples.resize(samples.size() / kStep);
  }
  for (voicekit::VoiceUnit& unit : voice.units) {
    // Positions shrink by the same step as the samples, or they would point past the shortened
    // storage: 800 becomes 50.
    unit.start /= kStep;
    unit.end /= kStep;
    for (auto& mark : unit.marks) mark.position /= kStep;
  }
  return voice;
}

UnitVoice WithProsodyModel(UnitVoice voice) {
  voicekit::ByteWriter durations, pitches;
  durations.u32(2);
  for (int i = 0; i < 20; ++i) durations.f32(1 + i);
  voice.files["dur-pdf"] = AsText(durations.data());
  voice.files["dur-tree"] = "QS a {\"*-a+*\",\"?^m*\"}\n{*}[2]\n{\n0 a \"dur_1\" \"dur_2\"\n}\n";
  pitches.table(std::array{1, 1, 1, 1, 1});
  // Each of the five states adds one tree and one table, which keeps the two files equal in
  // number.
  for (int state = 2; state <= 6; ++state) {
    pitches.table(std::array<float, 7>{5, 0, 0, 0.5f, 0, 0, 1});
    voice.files["lf0-tree"] += "{*}[" + std::to_string(state) + "]\n lf0_1\n";
  }
  voice.files["lf0-pdf"] = AsText(pitches.data());
  voice.files["attributes"] = "wTPDur 1 wTPF0 1 smooth_factor 0.5 sent_end_silence 0.1";
  return voice;
}

class UnitDatabase final : public Target {
 public:
  std::vector<Bytes> Seeds() override {
    // The empty first part is what makes FileOf take the rest as sub-files.
    std::vector<std::string_view> parts = {""};
    for (const char* name : kSubFiles) parts.push_back(voice_.files.at(name));
    return {voicekit::WriteKvx(SmallVoice(1)), voicekit::WriteKvx(voice_),
            voicekit::WriteKvx(voice_, {.packedUnits = true, .packedPitchMarks = true}),
            voicekit::WriteKvx(SmallVoice(1), {.packedUnits = true, .maskKey = "key"}),
            JoinParts(parts)};
  }

  bool Run(ByteSpan input) override {
    // The service is ended before its voice file is replaced, and started again only once the new
    // one is written.
    terminateService();
    voices_.root.write("data/voices/tiny.kvx", FileOf(input));
    initialize(nullptr, nullptr);
    return SpeakXml(kXml, "tiny", voice_.sampleRate);
  }

 private:
  Bytes FileOf(ByteSpan input) const {
    const std::vector<std::string> parts = SplitParts(input, 1 + std::size(kSubFiles));
    // The split only tests for an empty first part; a database goes back as the whole input,
    // unsplit.
    if (!parts[0].empty()) return {input.begin(), input.end()};
    // Works on a copy, so that sub-files from one input don't reach the next.
    UnitVoice voice = voice_;
    for (size_t i = 0; i < std::size(kSubFiles); ++i) voice.files[kSubFiles[i]] = parts[i + 1];
    return voicekit::WriteKvx(voice);
  }

  const test::PortRoot voices_;
  const UnitVoice voice_ = WithProsodyModel(SmallVoice(2));
};

const Registered<UnitDatabase> registered("unit_database");

}  // namespace
}  // namespace zuv::fuzz
