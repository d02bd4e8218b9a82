// The default steps that keep each word's notation in step with its analysis. A notation that the
// text or a listener has given is kept, and goes into the analysis.
#include "frontend/data/language_data.h"
#include "frontend/pipeline/hangul_reader.h"
#include "frontend/pipeline/language.h"
#include "frontend/pipeline/notation_lines.h"
#include "frontend/pipeline/phonetic_alphabets.h"
#include "frontend/utterance/label_queue.h"

namespace zuv {
namespace {

std::string PhonemeNotation(const CWord& word, const CLabelSet& names) {
  if (!word.pronunciation.empty()) return word.pronunciation;
  std::string notation;
  for (const CPhoneme& phoneme : word.phonemes()) {
    if (const CPhoneme* before = phoneme.prevInWord()) {
      notation += before->syllable() == phoneme.syllable() ? " " : " . ";
    }
    notation += names.NameOf(phoneme.id).value_or("");
  }
  return notation;
}

std::string_view PhrasingNotation(Break code) {
  switch (code) {
    case Break::None:
      return "NP";
    case Break::Short:
      return "SP";
    case Break::Long:
    case Break::Model:
      return "LP";
    default:
      return "ND";
  }
}

}  // namespace

_eTypeResult ILanguage::Token_Notation() {
  if (listener_) listener_->Token_Notation(this);
  return kResultOk;
}

_eTypeResult ILanguage::Word_Notation() {
  lexer_.SearchNotations(utterance_.words().first());
  for (CWord& word : utterance_.words()) {
    if (!word.notation.word) word.notation.word = word.text();
  }
  if (listener_) listener_->Word_Notation(this);

  const CLanguageData& data = GetLanguageData();
  for (CWord& word : utterance_.words()) {
    if (!word.notation.partOfSpeech) continue;
    word.posTag = data.posTagSet().IdOf(*word.notation.partOfSpeech).value_or(word.posTag);
  }
  ReadHangulWords(utterance_, data);
  return kResultOk;
}

_eTypeResult ILanguage::PoS_Notation() {
  const CLanguageData& data = GetLanguageData();
  for (CWord& word : utterance_.words()) {
    if (word.notation.partOfSpeech || !tagsWholeWords()) continue;
    word.notation.partOfSpeech = data.posTagSet().NameOf(word.posTag);
  }
  if (listener_) listener_->PoS_Notation(this);

  for (CWord& word : utterance_.words()) {
    if (word.ssmlPhonemes) {
      if (const auto names = ToPhonemeNames(*word.ssmlPhonemes, data)) {
        word.GivePronunciation(*names);
      }
    } else if (word.notation.phonemes) {
      word.GivePronunciation(*word.notation.phonemes);
    }
  }
  return kResultOk;
}

_eTypeResult ILanguage::Phoneme_Notation() {
  for (CWord& word : utterance_.words()) {
    if (word.notation.phonemes) continue;
    word.notation.phonemes = PhonemeNotation(word, GetLanguageData().labelSet());
  }
  if (listener_) listener_->Phoneme_Notation(this);

  for (CWord& word : utterance_.words()) {
    for (const Break code : {Break::None, Break::Short, Break::Long}) {
      if (word.notation.phrasing == PhrasingNotation(code)) word.breakAfter = code;
    }
  }
  return kResultOk;
}

_eTypeResult ILanguage::Phrasing_Notation() {
  for (CWord& word : utterance_.words()) {
    if (!word.notation.phrasing) word.notation.phrasing = PhrasingNotation(word.breakAfter);
  }
  if (listener_) listener_->Phrasing_Notation(this);
  return kResultOk;
}

_eTypeResult ILanguage::GenerateNotation() {
  NotationLayout layout = options_.notation.value_or(NotationLayout{});
  layout.partOfSpeech = layout.partOfSpeech && tagsWholeWords();
  for (const std::string& line : NotationLines(utterance_, layout)) {
    if (const _eTypeResult result = labels_->Add(line)) return result;
  }
  return kResultOk;
}

}  // namespace zuv
