// The model of a parametric voice, which then speaks.
// Input: a byte that is the kind of vocoder, and then three parts, the .dt, .qs and .am files.
#include "fuzz/hosts.h"
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "languages/english/tiny_english.h"
#include "parametric/tiny_voice.h"
#include "parametric/vocoder/vocoder.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::fuzz {
namespace {

class ParametricModel final : public Target {
 public:
  ParametricModel() { root_.write("zuv_en_US.lng", test::TinyEnglish().Write()); }

  std::vector<Bytes> Seeds() override {
    voicekit::AcousticModel source = test::TinyModel();
    source.globalVariances = {std::vector(25, 0.5f), {0.01f}, {1, 2, 3, 4, 5}};
    std::vector<Bytes> seeds;
    for (const PdfForm form : {PdfForm::Compact1, PdfForm::Quantize1}) {
      const voicekit::ModelImages model = voicekit::WriteModel(source, form);
      const Bytes files =
          JoinParts({AsText(model.trees), AsText(model.tokens), AsText(model.pdfs)});
      for (const uint8_t kind : {kVocoderFloat, kVocoderFixed32NoUnderrun, kVocoderFixed64}) {
        seeds.push_back(voicekit::ByteWriter().u8(kind).bytes(files).data());
        if (form == PdfForm::Quantize1) break;  // its codebooks make it large
      }
    }
    return seeds;
  }

  bool Run(ByteSpan input) override {
    ByteReader in(input);
    voicekit::VoiceConfig config = test::TinyConfig();
    config.control.vocoderKind = in.u8();
    config.control.globalVarianceWeights = {1, 1, 1};
    const std::vector<std::string> files = SplitParts(in.rest(), 3);
    root_.write("zuv_en_US_f00.cfg", voicekit::WriteConfig(config));
    root_.write("zuv_en_US_f00.dt", files[0]);
    root_.write("zuv_en_US_f00.qs", files[1]);
    root_.write("zuv_en_US_f00.am", files[2]);
    IEngine engine;
    return StartParametricVoice(engine, root_.path()) && SpeakByCallback(engine, "car");
  }
};

const Registered<ParametricModel> registered("parametric_model");

}  // namespace
}  // namespace zuv::fuzz
