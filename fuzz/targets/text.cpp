// Text and SSML through the front end of every language.
// Input: a LanguageChoice, a byte that picks an analysis call, and the text.
#include "fuzz/hosts.h"
#include "fuzz/inputs.h"
#include "fuzz/languages.h"
#include "fuzz/target.h"

namespace zuv::fuzz {
namespace {

class Text final : public Target {
 public:
  std::vector<Bytes> Seeds() override {
    std::vector<Bytes> seeds;
    const std::vector<std::string> texts = SeedTexts("texts.txt");
    for (const LanguageChoice& choice : AllLanguageChoices()) {
      // The kinds of voice share the texts out among them.
      constexpr auto kVoices = static_cast<size_t>(LanguageChoice::Voice::Count);
      for (auto i = static_cast<size_t>(choice.voice); i < texts.size(); i += kVoices) {
        seeds.push_back(choice.Write().u8(seeds.size() % 256).text(texts[i]).data());
      }
    }
    return seeds;
  }

  bool Run(ByteSpan input) override {
    ByteReader in(input);
    const LanguageChoice choice = LanguageChoice::Read(in);
    const uint8_t call = in.u8();
    if (!in.ok() || !choice.hasClass()) return false;
    Analyse(EngineFor(choice), std::string(AsText(in.rest())), call);
    return true;
  }

 private:
  IEngine& EngineFor(LanguageChoice choice) {
    const auto [entry, isNew] = engines_.try_emplace(choice);
    if (isNew) {
      // Only the demo voices' file has the English dictionary and letter-to-sound rules.
      std::string data = choice.dataPath();
      if (data.ends_with("en_US.lng")) data = test::VoiceRoot() + "/zuv_en_US.lng";
      Require(choice.Start(entry->second, root_, data), "every class starts on its data");
    }
    return entry->second;
  }

  std::map<LanguageChoice, IEngine> engines_;
};

const Registered<Text> registered("text");

}  // namespace
}  // namespace zuv::fuzz
