// A Mandarin parametric voice for the engine: the tiny voice's sounds over the data of the Mandarin
// test voice.
#pragma once

#include "chinese/test_voice.h"
#include "parametric/tiny_voice.h"
#include "support/folders.h"

namespace zuv::test {

// Writes the voice f00 of zh_CN into `root`.
inline void WriteMandarinVoice(TempFolder& root) {
  voicekit::VoiceConfig config = TinyConfig();
  config.language = kLanguageZhCn;
  config.properties = {{"_language", "zh"}, {"_country", "CN"}, {"_locale", "zh_CN"}};
  SaveTinyVoice(root.path("zuv_zh_CN_f00"), config);
  _TypeModelFiles files;
  WriteMandarinTestVoice(root, files);
}

}  // namespace zuv::test
