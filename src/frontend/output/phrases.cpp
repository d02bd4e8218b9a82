/*
 * Flattens the sentence's phrases once, in the constructor, and answers all later questions from
 * that copy. The pointers handed out lead into `phrases_`, so they hold only while that vector is
 * not resized.
 */
#include "frontend/output/phrases.h"

namespace zuv {

Phrases::Phrases(const CUtterance& utterance, PhraseKind kind) {
  const CAP* previous = nullptr;
  for (const CAP& accentual : utterance.accentualPhrases()) {
    // An intonation phrase opens when the parent changes: accentual phrases with parents X, X, Y
    // give two entries, the first holding the words of two.
    if (kind == PhraseKind::Accentual || !previous || previous->parent() != accentual.parent()) {
      phrases_.push_back({.before = static_cast<int>(phrases_.size())});
    }
    previous = &accentual;
    Phrase& phrase = phrases_.back();
    for (const CWord& word : accentual.words()) {
      indexOfPhrase_[&word] = phrase.before;
      phrase.words.push_back(&word);
      for (const CSyllable& syllable : word.syllables()) phrase.syllables.push_back(&syllable);
    }
  }
  // `before` doubles as the phrase's index, so three phrases get `after` 2, 1 and 0. Without
  // phrases the loop never runs and back() is not called.
  for (Phrase& phrase : phrases_) phrase.after = phrases_.back().before - phrase.before;
}

const Phrase* Phrases::Of(const CWord* word) const {
  const auto found = indexOfPhrase_.find(word);
  return found == indexOfPhrase_.end() ? nullptr : &phrases_[found->second];
}

// Steps to the neighbouring element, so `phrase` must point into this object's own list, not to a
// copy.
const Phrase* Phrases::Before(const Phrase* phrase) const {
  return phrase && phrase->before > 0 ? phrase - 1 : nullptr;
}

const Phrase* Phrases::After(const Phrase* phrase) const {
  if (!phrase) return phrases_.empty() ? nullptr : &phrases_.front();
  return phrase->after > 0 ? phrase + 1 : nullptr;
}

}  // namespace zuv
