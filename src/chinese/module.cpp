#include "chinese/module.h"

#include "chinese/english_words.h"
#include "chinese/normaliser.h"
#include "chinese/phonetic_string.h"
#include "chinese/phrase_breaks.h"
#include "chinese/pos_tagger.h"
#include "chinese/segmenter.h"
#include "chinese/word_phones.h"
#include "frontend/utterance/label_queue.h"
#include "utilities/chinese.h"
#include "voice/model_files.h"

namespace zuv::chinese {

_eTypeResult ChineseModule::Initialize(_TypeModelFiles& files) {
  if (initialised_) return kResultAnalysisStarted;
  initialised_ = true;
  const auto file = files.Open(kVoiceFilePhraseBreak);
  const auto bytes = file ? file->ReadAll() : std::nullopt;
  if (bytes) phraseBreaks_ = CrfModel::Load(*bytes);
  return phraseBreaks_ ? kResultOk : kResultAnalysisNotSetUp;
}

void ChineseModule::Finalize() {
  Clean();
  sentence_.clear();
  phraseBreaks_.reset();
  initialised_ = false;
}

_eTypeResult ChineseModule::Analyse(std::string_view gb) {
  const NormalisedText texts = Normalise(gb);
  sentence_ = SegmentSentence(texts.normalised, texts.source);
  if (sentence_.empty()) return kResultNoWords;
  TagUntaggedWords(sentence_);
  ConvertWordsToPhones(sentence_, EnglishReader({}, {}));
  PredictPhraseBreaks(*phraseBreaks_, sentence_);
  records_ = MakePhoneRecords(sentence_);
  return kResultOk;
}

_eTypeResult ChineseModule::Process(std::string_view utf8, CLabel& labels, bool writeLabels,
                                    bool phoneticize) {
  if (!initialised_ || !phraseBreaks_) return kResultFrontEndNotInitialized;
  if (utf8.empty()) return kResultNoWords;
  if (const auto result = labels.Initialize(); result != kResultOk) return result;
  Clean();
  if (const auto result = Analyse(ToGb18030(utf8)); result != kResultOk) return result;
  if (writeLabels) {
    for (Label& label : WriteLabels(records_)) {
      const auto result = labels.Add(label.text, LabelPhone{.id = label.id});
      if (result != kResultOk) return result;
    }
  }
  if (phoneticize) labels.SetPhoneticString(PhoneticString(sentence_, LastCharacter(utf8)));
  return kResultOk;
}

}  // namespace zuv::chinese
