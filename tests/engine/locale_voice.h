// The global engine with a parametric voice of one locale: the tiny voice's sounds over the
// locale's data in data/<locale>, with a file of the data changed where a case needs it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "parametric/tiny_voice.h"
#include "support/folders.h"
#include "voicekit/language/language_compiler.h"
#include "zuv/engine.h"

namespace zuv::test {

struct LocaleOfVoice {
  const char* name;
  const char* language;
  const char* country;
  _eTypeLanguage value;
};

class LocaleVoice {
 public:
  // `changes` adds or replaces source files of the locale's folder.
  explicit LocaleVoice(const LocaleOfVoice& locale, const voicekit::LanguageSources& changes = {}) {
    const std::string name = locale.name;
    const std::string folder = SourcePath("data/" + name);
    voicekit::LanguageSources sources = voicekit::LoadLanguageSources(folder);
    for (const auto& [file, text] : changes) sources[file] = text;
    voicekit::VoiceConfig config = TinyConfig();
    config.language = locale.value;
    config.properties = {
        {"_language", locale.language}, {"_country", locale.country}, {"_locale", name}};
    SaveTinyVoice(root_.path("zuv_" + name + "_f00"), config);
    root_.write("zuv_" + name + ".lng", voicekit::CompileLanguage(sources, folder));
    EXPECT_EQ(ENGINE_SetVoice(kModePlain, root_.path().c_str(), 0, locale.language, locale.country,
                              "f", 0),
              kResultOk);
    started_ = ENGINE_Initialize();
  }
  ~LocaleVoice() { ENGINE_Finalize(); }

  _eTypeResult started() const { return started_; }

 private:
  TempFolder root_;
  _eTypeResult started_;
};

}  // namespace zuv::test
