// The files of a Mandarin test voice: English language data for Latin words and the hand-set
// phrase-break model, written into a folder.
#pragma once

#include "languages/english/tiny_english.h"
#include "support/folders.h"
#include "voice/model_files.h"
#include "voicekit/chinese/phrase_break_model.h"

namespace zuv::test {

inline void WriteMandarinTestVoice(TempFolder& folder, _TypeModelFiles& files) {
  files.setPath(kVoiceFileLanguageData, folder.write("zuv_zh_CN.lng", TinyEnglish().Write()));
  files.setPath(
      kVoiceFilePhraseBreak,
      folder.write("zuv_zh_CN.pb", voicekit::WriteCrfModel(voicekit::HandSetPhraseBreakModel())));
}

}  // namespace zuv::test
