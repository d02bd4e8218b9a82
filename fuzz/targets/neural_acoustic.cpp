// The acoustic model of a neural voice and its texts, which then speak through a port.
// Input: a byte that picks a sound voice, and then three parts: the XML, the name of one of the
// model's files, and what replaces it. Without a name that is the whole model.
#include "fuzz/hosts.h"
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "port/core/port_root.h"
#include "port/database/tiny_unit_voice.h"
#include "voicekit/neural/seeded_models.h"
#include "zuv/port.h"

namespace zuv::fuzz {
namespace {

namespace nn = voicekit::nn;

constexpr unsigned kRate = 16000;
constexpr std::string_view kXmls[] = {
    "<speak neural='true'><s type='question' speaker='s1' emotion='e1' randomseed='3'>"
    "<phoneme alias='m|a1' rate='300' pitch='10' sil_duration='9'/><break time='5'/></s></speak>",
    "<speak neural='true'><s lang='en'><phoneme alias='a'/></s></speak>"};

nn::ModelFiles ModelOf(const nn::AcousticShape& shape) {
  nn::NeuralVoice voice = nn::SeededVoice(shape, {.sampleRate = kRate, .bunch = 4});
  // The lines are appended, so the settings that SeededVoice wrote into config.txt stay; the three
  // texts below are replaced whole.
  voice.texts["config.txt"] +=
      "post_steps = 4\nwindow_size = 2\njoin_sequnce_frames = 1\n"
      "max_sequnce_length = 9\nmax_cut_sequence_pos = 4\n";
  voice.texts["cache.tsv"] = "{a}.\trate=300 {a b}, break_time=0.01 {c}.\t1\t1.0\te0\n";
  voice.texts["lang_to_id.txt"] = "en 0";
  voice.texts["spk_to_lang.txt"] = "s0 en";
  return nn::WriteModelFiles(voice);
}

class NeuralAcoustic final : public Target {
 public:
  NeuralAcoustic() { carrier_.sampleRate = kRate; }

  std::vector<Bytes> Seeds() override {
    std::vector<Bytes> seeds;
    // The XML alternates with the number of seeds so far: the first seed gets kXmls[0], the second
    // kXmls[1], the third kXmls[0] again.
    const auto add = [&](uint8_t model, std::string_view name, ByteSpan file) {
      const Bytes parts = JoinParts({kXmls[seeds.size() % 2], name, AsText(file)});
      seeds.push_back(voicekit::ByteWriter().u8(model).bytes(parts).data());
    };
    // The empty name makes this a whole model for Run, which then takes the stream as it is.
    add(0, "", nn::WriteModelStream(models_[0]));
    for (uint8_t model = 0; model < models_.size(); ++model) {
      for (const auto& [name, file] : models_[model]) {
        // This name is left out of the seeds alone; Run accepts it like the others.
        if (name != "lpcnet.data") add(model, name, file);
      }
    }
    return seeds;
  }

  bool Run(ByteSpan input) override {
    ByteReader in(input);
    // The remainder keeps the index in range: with four models, a byte of 7 picks model 3.
    const size_t model = in.u8() % models_.size();
    const std::vector<std::string> parts = SplitParts(in.rest(), 3);
    // A copy, so that the replacement below does not carry over into later runs.
    nn::ModelFiles files = models_[model];
    // A name that the model lacks adds a new file to it. An empty name stores the part under the
    // empty key, from where the next line takes it as the complete stream; otherwise the stream is
    // built from the sound files and the replaced one.
    files[parts[1]].assign(parts[2].begin(), parts[2].end());
    carrier_.files["sonacle"] = AsText(parts[1].empty() ? files[""] : nn::WriteModelStream(files));

    // The service is stopped before the voice file is replaced and started again after it, so that
    // loadVoice works on this input's model and not on one from the run before.
    terminateService();
    voices_.root.write("data/voices/tiny.kvx", voicekit::WriteKvx(carrier_));
    initialize(nullptr, nullptr);
    loadVoice("tiny", nullptr, model == kWithDecoderEmbedding);
    return SpeakXml(parts[0], "tiny", kRate, kSamples);
  }

 private:
  // The index in models_ of the last shape, the one with attentionLstm; it has to move if the list
  // is reordered.
  static constexpr size_t kWithDecoderEmbedding = 3;
  static constexpr size_t kSamples = 2000;

  const test::PortRoot voices_;
  // The unit voice that carries the model: each run overwrites its "sonacle" entry and writes the
  // whole voice out again. Its rate is set to that of the models in the constructor.
  voicekit::UnitVoice carrier_ = test::TinyUnitVoice(0);
  const std::vector<nn::ModelFiles> models_ = {
      ModelOf({.speakers = 2, .emotions = 2, .features = 20}),
      ModelOf({.elementSize = 2, .upsamplesSteps = true, .sparseBlockRows = 16, .features = 20}),
      ModelOf({.attentive = true, .features = 20}),
      ModelOf({.attentive = true, .attentionLstm = true, .speakers = 2, .features = 20})};
};

const Registered<NeuralAcoustic> registered("neural_acoustic");

}  // namespace
}  // namespace zuv::fuzz
