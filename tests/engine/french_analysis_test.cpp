// The analysis calls of the engine for French, over the toy data of data/fr_FR and data/fr_CA.
#include <gmock/gmock.h>

#include "engine/speaking.h"
#include "support/folders.h"
#include "voicekit/common/files.h"
#include "voicekit/language/language_compiler.h"
#include "voicekit/voice/config_writer.h"
#include "zuv/engine_interface.h"
#include "zuv/switches.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;

class FrenchEngine {
 public:
  FrenchEngine(std::string_view locale, _eTypeLanguage language, bool port) {
    const std::string folder = SourcePath("data/" + std::string(locale));
    root_.write("lng", voicekit::CompileLanguage(voicekit::LoadLanguageSources(folder), folder));
    voicekit::VoiceConfig config{.language = language};
    config.properties["_synthesis_type"] = port ? "UC_M" : "HMM";
    root_.write("cfg", voicekit::WriteConfig(config));
    const _VoiceDataFdInfo records[] = {OpenRecord(kVoiceFileConfig, root_.path("cfg")),
                                        OpenRecord(kVoiceFileLanguageData, root_.path("lng"))};
    started_ = ENGINE_InitializeFrontEnd(engine_, records, 2);
  }
  ~FrenchEngine() { IENGINE_Delete(engine_); }

  _eTypeResult started() const { return started_; }
  // What ENGINE_XML writes.
  std::string Markup(const char* text) {
    gXML_fp = std::tmpfile();
    EXPECT_EQ(ENGINE_XML(engine_, text), kResultOk);
    std::string written(static_cast<size_t>(std::ftell(gXML_fp)), '\0');
    std::rewind(gXML_fp);
    written.resize(std::fread(written.data(), 1, written.size(), gXML_fp));
    std::fclose(gXML_fp);
    gXML_fp = nullptr;
    return written;
  }
  std::string Ask(char* (*call)(IEngine*, const char*), const char* text) {
    return Take(call(engine_, text));
  }

 private:
  TempFolder root_;
  IEngine* engine_ = static_cast<IEngine*>(IENGINE_New());
  _eTypeResult started_;
};

constexpr char kText[] = "M. Dupont a 22 amis, les autres. Tu viens ?";

TEST(FrenchEngine, AnalysesForPortVoices) {
  FrenchEngine engine("fr_FR", kLanguageFrFr, true);
  ASSERT_EQ(engine.started(), kResultOk);
  EXPECT_EQ(engine.Ask(ENGINE_SentenceBreak, kText),
            "M. Dupont a 22 amis, les autres.\nTu viens ?\n");
  EXPECT_THAT(engine.Ask(ENGINE_Tokenize, "22 amis"),
              HasSubstr(R"(T_NUMBER ("22")  T_WHITESPACE T_LATIN ("amis"))"));
  EXPECT_EQ(engine.Ask(ENGINE_Normalize, kText), "M Dupont a vingt-deux amis les autres Tu viens");
  EXPECT_THAT(engine.Ask(ENGINE_PoSTag, kText),
              HasSubstr("amis/subst:pl:m les/det:def:pl autres/adj:pl:m"));
  EXPECT_THAT(engine.Ask(ENGINE_G2P, kText),
              HasSubstr("v en t d eu1 _ z a m i1 , _ l e _ z o1 t r ."));
  EXPECT_THAT(engine.Ask(ENGINE_PhraseBreak, kText), HasSubstr("amis/ShortPause les/NoPause"));
  EXPECT_THAT(engine.Markup("Tu viens ?"), HasSubstr(R"(<s type="question">)"));
}

TEST(FrenchEngine, AnalysesForParametricVoices) {
  for (const auto& [locale, language] :
       {std::pair{"fr_FR", kLanguageFrFr}, std::pair{"fr_CA", kLanguageFrCa}}) {
    FrenchEngine engine(locale, language, false);
    ASSERT_EQ(engine.started(), kResultOk) << locale;
    // A full stop after a letter ends no sentence by itself.
    EXPECT_EQ(engine.Ask(ENGINE_SentenceBreak, kText), std::string(kText) + "\n") << locale;
    EXPECT_EQ(engine.Ask(ENGINE_Normalize, kText),
              "M Dupont a vingt-deux amis les autres Tu viens");
    EXPECT_THAT(engine.Ask(ENGINE_PoSTag, "les amis"), HasSubstr("amis/subst")) << locale;
    EXPECT_THAT(engine.Ask(ENGINE_G2P, "les amis"), HasSubstr("l e _ z a m i1")) << locale;
    EXPECT_THAT(engine.Ask(ENGINE_PhraseBreak, kText), HasSubstr("amis/ShortPause")) << locale;
  }
}

}  // namespace
}  // namespace zuv::test
