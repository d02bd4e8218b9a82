/*
 * Takes a sentence from UTF-8 through GB18030 to phone records, then to labels and pinyin. Process
 * guards the work: it checks that the models are loaded, opens the queue and discards the sentence
 * when Fill fails or throws. Fill runs Analyse, whose steps work on sentence_ one after another,
 * and then writes the output asked for.
 */
#include "chinese/module.h"

#include "chinese/english_data.h"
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
#include "zuv/label.h"

namespace zuv::chinese {
namespace {

// The largest files the formats can need: a letter-to-sound model's links and nodes are numbered
// with 16 bits; a phrase-break model has no such bound, but no real one comes near it.
constexpr uint64_t kMostCartBytes = 4 << 20;
// The shift is done in int before it widens: 256 << 20 is 268,435,456, but 2048 << 20 would no
// longer fit.
constexpr uint64_t kMostPhraseBreakBytes = 256 << 20;

std::optional<Bytes> ReadFile(_TypeModelFiles& files, _eTypeVoiceFile kind, uint64_t most) {
  const auto file = files.Open(kind);
  return file ? file->ReadAll(most) : std::nullopt;
}

}  // namespace

_eTypeResult ChineseModule::Initialize(_TypeModelFiles& files) {
  if (initialised_) return kResultAnalysisStarted;
  initialised_ = true;
  if (const auto cart = ReadFile(files, kVoiceFileCart, kMostCartBytes)) letterToSound_.Load(*cart);
  if (const auto model = ReadFile(files, kVoiceFilePhraseBreak, kMostPhraseBreakBytes)) {
    phraseBreaks_ = CrfModel::Load(*model);
  }
  if (!phraseBreaks_) return kResultAnalysisNotSetUp;
  return LoadEnglish(files);
}

// Leaves initialised_ alone, so after this call by itself Process still refuses to run.
_eTypeResult ChineseModule::LoadEnglish(_TypeModelFiles& files) {
  return files.byDescriptors() ? english_.Load(files)
                               : english_.Load(files.path(kVoiceFileLanguageData));
}

void ChineseModule::Finalize() {
  Clean();
  sentence_.clear();
  phraseBreaks_.reset();
  letterToSound_ = CartModel();
  english_.Unload();
  initialised_ = false;
}

_eTypeResult ChineseModule::Analyse(std::string_view gb) {
  sentence_.clear();
  const auto texts = Normalise(gb, LongSentence::kRefused);
  if (!texts) return kResultNoWords;
  sentence_ = SegmentSentence(texts->normalised, texts->source);
  if (sentence_.empty()) return kResultNoWords;
  TagUntaggedWords(sentence_);
  const auto letterToSound = [this](std::string_view word) { return letterToSound_.Process(word); };
  // Asked anew for each word, so English data that failed to load does not stop the analysis.
  const auto withData = [this](std::string_view word) -> std::optional<std::string> {
    if (!CanReadEnglish(english_)) return std::nullopt;
    return ReadEnglishWithData(english_, word);
  };
  ConvertWordsToPhones(sentence_, EnglishReader(withData, letterToSound));
  // The dereference relies on Process having checked phraseBreaks_ before Fill.
  PredictPhraseBreaks(*phraseBreaks_, sentence_);
  records_ = MakePhoneRecords(sentence_);
  if (CountsFitSixteenBits(records_)) return kResultOk;
  records_.clear();
  sentence_.clear();
  return kResultNoWords;
}

_eTypeResult ChineseModule::Process(std::string_view utf8, CLabel& labels, bool writeLabels,
                                    bool phoneticize) {
  // Both are tested because initialised_ is set before loading starts and stays true when the
  // phrase-break model fails.
  if (!initialised_ || !phraseBreaks_) return kResultFrontEndNotInitialized;
  if (utf8.empty()) return kResultNoWords;
  // Kept outside the try: if the queue refuses here, Forget must not finalize it.
  if (const auto result = labels.Initialize(); result != kResultOk) return result;
  // The queue was empty, so whatever it holds now is this sentence's.
  try {
    const auto result = Fill(utf8, labels, writeLabels, phoneticize);
    if (result != kResultOk) Forget(labels);
    return result;
  } catch (...) {
    Forget(labels);
    throw;
  }
}

_eTypeResult ChineseModule::Fill(std::string_view utf8, CLabel& labels, bool writeLabels,
                                 bool phoneticize) {
  Clean();
  if (const auto result = Analyse(ToGb18030(utf8)); result != kResultOk) return result;
  if (writeLabels) {
    for (Label& label : WriteLabels(records_)) {
      // A failure at the third label leaves two in the queue; Process removes them through Forget.
      const auto result = labels.Add(label.text, LabelPhone{.id = label.id});
      if (result != kResultOk) return result;
    }
  }
  if (!phoneticize) return kResultOk;
  // Built from sentence_, not records_. If storing it fails, the labels already added are dropped
  // too.
  const std::string pinyin = PhoneticString(sentence_, LastCharacter(utf8));
  return LABEL_SetPhoneticString(&labels, pinyin.c_str());
}

void ChineseModule::Forget(CLabel& labels) {
  records_.clear();
  sentence_.clear();
  labels.Finalize();
}

}  // namespace zuv::chinese
