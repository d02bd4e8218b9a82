// The port engine's markup through to audio. Input: the XML.
#include "fuzz/hosts.h"
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "port/core/port_root.h"
#include "port/database/tiny_unit_voice.h"

namespace zuv::fuzz {
namespace {

class PortXml final : public Target {
 public:
  PortXml() {
    voices_.Add("data/voices/tiny.kvx", "tiny");
    // A second voice with settings of its own stands beside the one that Run names.
    voices_.Add("data/voices/other.kvx", "other", "sent_end_silence 0.1 smooth_factor 0.5");
  }

  std::vector<Bytes> Seeds() override {
    std::vector<Bytes> seeds;
    for (const std::string& xml : SeedTexts("port_xml.txt")) seeds.push_back(JoinParts({xml}));
    return seeds;
  }

  bool Run(ByteSpan input) override {
    // The length picks the output rate: 400 bytes ask for 11025, 401 for the tiny voice's own
    // rate.
    const unsigned rate = input.size() % 4 ? test::kTinyVoiceRate : 11025;
    return SpeakXml(std::string(AsText(input)), "tiny", rate);
  }

 private:
  const test::PortRoot voices_;
};

const Registered<PortXml> registered("port_xml");

}  // namespace
}  // namespace zuv::fuzz
