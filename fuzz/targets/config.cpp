// The cfg of a voice, which then speaks. Input: the file.
#include <filesystem>

#include "bridge/port_voice.h"
#include "fuzz/hosts.h"
#include "fuzz/target.h"
#include "languages/english/tiny_english.h"
#include "parametric/tiny_voice.h"
#include "parametric/vocoder/vocoder.h"
#include "utilities/ascii.h"
#include "voicekit/demo/english_labels.h"

namespace zuv::fuzz {
namespace {

// With its hash, a file would be refused after any change.
Bytes WithoutHash(const voicekit::VoiceConfig& config) {
  constexpr size_t kPaddingLeftOut = 4;
  Bytes file = voicekit::WriteConfig(config);
  // The flag's place is the size of the language field plus its offset in the struct, less 4 bytes
  // of padding that the file does not hold. A change to the fields before hasHash must keep this
  // sum right; at() throws if the file is too short for it.
  file.at(sizeof config.language + offsetof(_TypeCtrlParam, hasHash) - kPaddingLeftOut) = 0;
  return file;
}

voicekit::VoiceConfig WithEverything(voicekit::VoiceConfig config) {
  _TypeCtrlParam& control = config.control;
  control.hasSpectrumOffsets = control.hasBandOffsets = control.hasExtraData = 1;
  control.spectrumOffsets.count = _TypeCtrlParam::kSpectrumBins;
  control.bandOffsets.count = _TypeCtrlParam::kAperiodicityBands;
  control.globalVarianceWeights = {1, 1, 1};
  // The count and the size describe extraData, which is filled below with 1 x 64 bytes, so the
  // three have to change together.
  control.extraItemCount = 1;
  control.extraItemSize = 64;
  config.extraData.assign(control.extraItemSize, 1);
  config.properties["label-format"] = voicekit::kEnglishLabelFormat;
  config.properties["sentence_break_maximum_number_of_words"] = "2";
  config.properties["emotion_index_normal"] = "1";
  config.properties["_XML_Set_HTS_wTPDur"] = "0.5";
  return config;
}

class Config final : public Target {
 public:
  Config() {
    const Bytes language = test::TinyEnglish().Write();
    test::SaveTinyVoice(root_.path("zuv_en_US_f00"));
    root_.write("zuv_en_US.lng", language);
    port_.Install(root_.path("port"));
    // This has to come before the write, so that the small file gets a path of its own. Run later
    // replaces just the two cfg files and relies on the rest staying as set up here.
    std::filesystem::remove(root_.path("port/lng"));  // a link to the large file
    root_.write("port/lng", language);
  }

  std::vector<Bytes> Seeds() override {
    voicekit::VoiceConfig config = test::TinyConfig();
    // Of the nine seeds the first alone keeps its hash; the others can be changed and still get
    // past that check.
    std::vector<Bytes> seeds = {voicekit::WriteConfig(config), WithoutHash(WithEverything(config)),
                                WithoutHash(port_.config),
                                WithoutHash(WithEverything(port_.config))};
    for (const int kind : {kVocoderFloat, kVocoderFloatNoUnderrun, kVocoderFixed32,
                           kVocoderFixed32NoUnderrun, kVocoderFixed64}) {
      config.control.vocoderKind = kind;
      seeds.push_back(WithoutHash(config));
    }
    return seeds;
  }

  bool Run(ByteSpan input) override {
    root_.write("zuv_en_US_f00.cfg", input);
    root_.write("port/cfg", input);
    IEngine engine;
    // Both folders hold the same input by now, and this marker in its bytes decides which engine
    // reads it.
    const bool started = Contains(AsText(input), "UC_M")
                             ? StartPortVoice(engine, root_.path("port"))
                             : StartParametricVoice(engine, root_.path());
    const std::string text = "A car, it.";
    // The length picks the road: 301 bytes are pulled, 300 go through the callback. A voice that
    // did not start is not asked to speak.
    return started &&
           (input.size() % 2 ? SpeakByPulling(engine, text) : SpeakByCallback(engine, text));
  }

 private:
  const test::PortVoice port_;
};

const Registered<Config> registered("config");

}  // namespace
}  // namespace zuv::fuzz
