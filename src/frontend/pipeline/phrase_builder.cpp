/*
 * Walks the words in order with at most one intonation phrase and one accentual phrase open; a
 * word joins them first, and its break then decides whether the next word opens new ones.
 */
#include "frontend/pipeline/phrase_builder.h"

namespace zuv {

CAP& PhraseBuilder::Add(CWord& word) {
  if (!intonationPhrase_) intonationPhrase_ = &utterance_.AddIntonationPhrase();
  if (!accentualPhrase_) accentualPhrase_ = &utterance_.AddAccentualPhrase(*intonationPhrase_);
  utterance_.AppendToPhrase(*accentualPhrase_, word);
  return *accentualPhrase_;
}

void PhraseBuilder::ApplyBreak(CWord& word) {
  if (word.breakAfter == Break::Undecided) word.breakAfter = Break::None;
  const Break code = word.breakAfter;
  if (policy_.pausesOn.contains(code)) {
    utterance_.InsertPauseAfter(word, static_cast<PhonemeId>(code));
  }
  // The intonation phrase goes first: an accentual phrase lies inside one, so the next line must
  // see it closed.
  if (policy_.closesIntonationOn.contains(code)) intonationPhrase_ = nullptr;
  if (policy_.closesOn.contains(code) || !intonationPhrase_) accentualPhrase_ = nullptr;
}

_eTypeResult BuildPhrases(CUtterance& utterance, const PhrasePolicy& policy) {
  PhraseBuilder builder(utterance, policy);
  for (CWord& word : utterance.words()) {
    builder.Add(word);
    builder.ApplyBreak(word);
  }
  return kResultOk;
}

}  // namespace zuv
