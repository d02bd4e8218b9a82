// The analysis calls of the engine for Turkish, Indonesian and Malay, over their toy data.
#include <gmock/gmock.h>

#include "engine/speaking.h"
#include "support/folders.h"
#include "voicekit/common/files.h"
#include "voicekit/language/language_compiler.h"
#include "voicekit/voice/config_writer.h"
#include "zuv/engine_interface.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;

class ParametricFrontEnd {
 public:
  ParametricFrontEnd(std::string_view locale, _eTypeLanguage language) {
    const std::string folder = SourcePath("data/" + std::string(locale));
    root_.write("lng", voicekit::CompileLanguage(voicekit::LoadLanguageSources(folder), folder));
    root_.write("cfg", voicekit::WriteConfig({.language = language}));
    const _VoiceDataFdInfo records[] = {OpenRecord(kVoiceFileConfig, root_.path("cfg")),
                                        OpenRecord(kVoiceFileLanguageData, root_.path("lng"))};
    started_ = ENGINE_InitializeFrontEnd(engine_, records, 2);
  }
  ~ParametricFrontEnd() { IENGINE_Delete(engine_); }

  _eTypeResult started() const { return started_; }
  std::string Ask(char* (*call)(IEngine*, const char*), const char* text) {
    return Take(call(engine_, text));
  }

 private:
  TempFolder root_;
  IEngine* engine_ = static_cast<IEngine*>(IENGINE_New());
  _eTypeResult started_;
};

TEST(MalayTurkishIndonesianEngine, Probe) {
  for (const auto& [locale, language, text] :
       {std::tuple{"tr_TR", kLanguageTrTr, "Prof. Demir geldi ve IŞIK gitti. Ankara. Bir kitap?"},
        std::tuple{"id_ID", kLanguageIdId, "Saya makan di rumah dan DPR minum email. x"},
        std::tuple{"ms_MY", kLanguageMsMy, "Saya makan pada 12/05/2020 dan KL email? Tel: 03"}}) {
    ParametricFrontEnd engine(locale, language);
    ASSERT_EQ(engine.started(), kResultOk) << locale;
    for (auto call : {ENGINE_SentenceBreak, ENGINE_Normalize, ENGINE_PoSTag, ENGINE_G2P, ENGINE_PhraseBreak}) {
      std::cout << locale << ": " << engine.Ask(call, text) << "\n";
    }
  }
}

}  // namespace
}  // namespace zuv::test
