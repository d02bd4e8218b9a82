// Text and SSML through to audio, with both demo voices.
// Input: a byte for the voice and the road, three for the host's controls, and the text.
#include "fuzz/hosts.h"
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::fuzz {
namespace {

class Speech final : public Target {
 public:
  Speech() {
    Require(StartParametricVoice(parametric_, test::VoiceRoot()), "the parametric voice starts");
    Require(StartPortVoice(port_, test::VoiceRoot() + "/en_US_l01"), "the port voice starts");
  }

  std::vector<Bytes> Seeds() override {
    std::vector<Bytes> seeds;
    for (const std::string& text : SeedTexts("texts.txt")) {
      for (uint8_t road = 0; road <= (kPortVoice | kPulled); ++road) {
        seeds.push_back(voicekit::ByteWriter().u8(road).u8(25).u8(25).u8(25).text(text).data());
      }
    }
    return seeds;
  }

  bool Run(ByteSpan input) override {
    ByteReader in(input);
    const uint8_t road = in.u8();
    IEngine& engine = road & kPortVoice ? port_ : parametric_;
    const int pitch = 4 * in.u8(), spectrum = 4 * in.u8(), speed = 4 * in.u8();
    engine.VoiceControl(pitch, spectrum, speed);
    const std::string text(AsText(in.rest()));
    return road & kPulled ? SpeakByPulling(engine, text) : SpeakByCallback(engine, text);
  }

 private:
  static constexpr uint8_t kPortVoice = 1, kPulled = 2;

  IEngine parametric_, port_;
};

const Registered<Speech> registered("speech");

}  // namespace
}  // namespace zuv::fuzz
