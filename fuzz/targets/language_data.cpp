// Language data, which a language class then reads a text with.
// Input: a LanguageChoice, a section tag, and then two parts, a text and a payload. The payload
// replaces that section of the language's own file; with the tag End it is the whole file.
#include "engine/engine_state.h"
#include "frontend/data/images.h"
#include "fuzz/hosts.h"
#include "fuzz/inputs.h"
#include "fuzz/languages.h"
#include "fuzz/target.h"
#include "languages/english/tiny_english.h"
#include "voicekit/common/files.h"

namespace zuv::fuzz {
namespace {

using voicekit::Sections;

constexpr auto kWholeFile = static_cast<uint32_t>(_eTypeLanguageData::End);
constexpr size_t kLargestSeed = 32 << 10;
constexpr std::string_view kText =
    "<speak>Dr. Ab's 21 cars, é да πας <phoneme alphabet=\"ipa\" ph=\"ab\">x</phoneme>?</speak>";

Sections ReadSections(ByteSpan file) {
  Sections sections;
  ByteReader in(file);
  for (uint32_t tag = in.u32(); in.ok() && tag != kWholeFile; tag = in.u32()) {
    const ByteSpan payload = in.bytes(in.u32());
    sections[tag].assign(payload.begin(), payload.end());
  }
  return sections;
}

Bytes Seed(LanguageChoice choice, uint32_t tag, ByteSpan payload) {
  return choice.Write().u32(tag).bytes(JoinParts({kText, AsText(payload)})).data();
}

class LanguageData final : public Target {
 public:
  std::vector<Bytes> Seeds() override {
    using enum LanguageChoice::Voice;
    const Bytes sample = voicekit::CompileLanguage(test::SampleSources());
    const Bytes tiny = test::TinyEnglish{.foreignScripts = true}.Write();
    std::vector<Bytes> seeds = {Seed({kLanguageEnUs, Parametric}, kWholeFile, tiny)};
    for (const Bytes& file : {sample, tiny}) {
      for (const auto& [tag, payload] : ReadSections(file)) {
        seeds.push_back(Seed({kLanguageEnUs, Port}, tag, payload));
      }
    }
    // Each section of a language goes to one of its kinds of voice.
    for (const LanguageChoice& choice : AllLanguageChoices()) {
      if (choice.language != kLanguageEnUs && choice.dataPath().ends_with("en_US.lng")) {
        seeds.push_back(Seed(choice, kWholeFile, tiny));
        continue;
      }
      auto turn = static_cast<size_t>(choice.voice);
      for (const auto& [tag, payload] : SectionsOf(choice)) {
        if (turn++ % static_cast<size_t>(Count) != 0 || payload.size() > kLargestSeed) continue;
        seeds.push_back(Seed(choice, tag, payload));
      }
    }
    return seeds;
  }

  bool Run(ByteSpan input) override {
    ByteReader in(input);
    const LanguageChoice choice = LanguageChoice::Read(in);
    const uint32_t tag = in.u32();
    if (!in.ok() || !choice.hasClass()) return false;
    const std::vector<std::string> parts = SplitParts(in.rest(), 2);

    Bytes file(parts[1].begin(), parts[1].end());
    if (tag != kWholeFile) {
      Sections sections = SectionsOf(choice);
      sections[tag] = file;
      file = voicekit::WriteLanguageFile(sections);
    }
    IEngine engine;
    if (!choice.Start(engine, root_, root_.write("lng", file))) return false;
    Analyse(engine, parts[0], parts[0].size());
    // Some resources serve no registered class.
    test::AskEverything(engine.state().frontEnd().GetLanguageData());
    return true;
  }

 private:
  const Sections& SectionsOf(LanguageChoice choice) {
    Sections& sections = sections_[choice.language];
    if (sections.empty()) {
      // The patterns of real English would take most of each run to load.
      const std::string path = choice.dataPath();
      sections = ReadSections(path.ends_with("en_US.lng") ? test::TinyEnglish().Write()
                                                          : voicekit::LoadBytes(path));
    }
    return sections;
  }

  std::map<_eTypeLanguage, Sections> sections_;
};

const Registered<LanguageData> registered("language_data");

}  // namespace
}  // namespace zuv::fuzz
