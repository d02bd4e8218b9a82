// An engine whose front end reads one locale's data from data/<locale>, for tests of the analysis
// calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/speaking.h"
#include "support/folders.h"
#include "voicekit/common/files.h"
#include "voicekit/language/language_compiler.h"
#include "voicekit/voice/config_writer.h"
#include "zuv/engine_interface.h"
#include "zuv/label.h"
#include "zuv/switches.h"

namespace zuv::test {

class LocaleEngine {
 public:
  // `changes` adds or replaces source files; an empty text leaves the file out.
  LocaleEngine(std::string_view locale, _eTypeLanguage language, bool port,
               const voicekit::LanguageSources& changes = {}) {
    const std::string folder = SourcePath("data/" + std::string(locale));
    voicekit::LanguageSources sources = voicekit::LoadLanguageSources(folder);
    for (const auto& [name, text] : changes) sources[name] = text;
    std::erase_if(sources, [](const auto& file) { return file.second.empty(); });
    root_.write("lng", voicekit::CompileLanguage(sources, folder));
    voicekit::VoiceConfig config{.language = language};
    config.properties["_synthesis_type"] = port ? "UC_M" : "HMM";
    root_.write("cfg", voicekit::WriteConfig(config));
    const _VoiceDataFdInfo records[] = {OpenRecord(kVoiceFileConfig, root_.path("cfg")),
                                        OpenRecord(kVoiceFileLanguageData, root_.path("lng"))};
    started_ = ENGINE_InitializeFrontEnd(engine_, records, 2);
  }
  ~LocaleEngine() { IENGINE_Delete(engine_); }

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
  // The labels that ENGINE_XML hands a listener, one a line.
  std::string Labels(const char* text) {
    if (!listening_) listening_ = engine_->AddListener(&labels_) == 1;
    labels_.lines.clear();
    EXPECT_EQ(ENGINE_XML(engine_, text), kResultOk);
    return labels_.lines;
  }

 private:
  struct LabelLines final : ILabelListener {
    std::string lines;
    void OnInitialize() override {}
    void OnFinalize() override {}
    void OnAdd(const char* label) override { (lines += label ? label : "") += '\n'; }
    void OnDuration(const char*, uint32_t, const char*, uint16_t, const _T_Origin*,
                    uint32_t) override {}
  };

  TempFolder root_;
  LabelLines labels_;  // outlives the engine, which holds it
  IEngine* engine_ = static_cast<IEngine*>(IENGINE_New());
  _eTypeResult started_;
  bool listening_ = false;
};

}  // namespace zuv::test
