// The Mandarin front end of parametric voices: a UTF-8 sentence in, one full-context label per
// phone out, and on request the sentence's pinyin.
//
// Each synthesizer owns one module; the exported CHINESE_ calls work on one more of their own.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "chinese/cart.h"
#include "chinese/crf.h"
#include "chinese/phone_labels.h"
#include "chinese/word.h"
#include "frontend/data/language_data.h"
#include "zuv/result.h"

namespace zuv {
class CLabel;
class _TypeModelFiles;
}  // namespace zuv

namespace zuv::chinese {

class ChineseModule {
 public:
  // Loads the voice's phrase-break model ".pb" (kResultAnalysisNotSetUp when it does not load), its
  // letter-to-sound model ".cart" (which the voice may lack) and its English language data ".lng"
  // (whose loader's results pass through).
  // kResultAnalysisStarted when already initialised: Finalize comes first, also after a failure.
  _eTypeResult Initialize(_TypeModelFiles& files);
  void Finalize();
  bool initialised() const { return initialised_; }

  // Analyses one sentence and writes its labels, its phonetic string or both into `labels`.
  // kResultNoWords when the sentence has no words; the queue's own results pass through, among
  // them kResultPhoneticStringNotStored. A sentence that fails or throws once the queue has taken
  // it leaves nothing of itself in the queue or in the module (half a sentence would be spoken),
  // and ends as the queue ends any sentence, with OnFinalize, also when nothing had been added.
  _eTypeResult Process(std::string_view utf8, CLabel& labels, bool writeLabels, bool phoneticize);
  // Forgets the sentence's records.
  void Clean() { records_.clear(); }

  // The last sentence, as the analysis left it.
  const Sentence& sentence() const { return sentence_; }
  const std::vector<PhoneRecord>& records() const { return records_; }
  const CLanguageData& english() const { return english_; }
  // The English language data alone, as Initialize loads it.
  _eTypeResult LoadEnglish(_TypeModelFiles& files);
  void UnloadEnglish() { english_.Unload(); }

 private:
  _eTypeResult Analyse(std::string_view gb);
  _eTypeResult Fill(std::string_view utf8, CLabel& labels, bool writeLabels, bool phoneticize);
  // Ends a failed sentence in the queue, which was empty before it, telling its listeners, and
  // forgets its records.
  void Forget(CLabel& labels);

  bool initialised_ = false;
  std::optional<CrfModel> phraseBreaks_;
  CartModel letterToSound_;
  CLanguageData english_;
  Sentence sentence_;
  std::vector<PhoneRecord> records_;
};

}  // namespace zuv::chinese
