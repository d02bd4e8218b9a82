/*
 * Writes one label per phone by moving a PhoneWindow from the opening to the closing pause. At
 * each stop WriteLinkedLabels picks one of the dialect's three layouts, prints the fields through
 * it and adds the result to the queue. Only a phone that IsPause rejects gets more than its
 * neighbours' names: CheckAncestors must accept it first, because DescribePhoneme follows its
 * parents unchecked. Then come the dialect's rules and last its `refine`.
 */
#include "frontend/output/linked_labels.h"

#include "frontend/output/unit_fields.h"

namespace zuv {
namespace {

using namespace field;

// The model pause is tested first, so that a dialect can treat it as a phone whatever IsPauseId
// says of it. With the default switches the answer is simply IsPauseId.
bool IsPause(const CPhoneme& phoneme, const LinkedLabelDialect& dialect) {
  if (phoneme.id == kModelPauseId && !dialect.modelPauseIsPause) return false;
  return IsPauseId(phoneme.id) && !(dialect.syllablesMayHoldPauses && phoneme.parent());
}

// Climbs from the phoneme and reports the first link that is missing. Without `needsPhrases` it
// stops at the word, and DescribePhoneme then has to test the phrases itself.
_eTypeResult CheckAncestors(const CPhoneme& phoneme, bool needsPhrases) {
  const CSyllable* syllable = phoneme.parent();
  if (!syllable) return kResultPhonemeWithoutSyllable;
  const CWord* word = syllable->parent();
  if (!word) return kResultSyllableWithoutWord;
  if (!needsPhrases) return kResultOk;
  if (!word->parent()) return kResultWordWithoutPhrase;
  return word->parent()->parent() ? kResultOk : kResultPhraseWithoutIntonationPhrase;
}

// Fills `first` and the field after it.
void DescribePlace(uint32_t index, uint32_t siblings, Field first, LabelFields& fields) {
  fields[first] = index;
  // Both places count from 1: the second of five units gets 2 and 5 - 2 + 1 = 4.
  fields[first + 1] = siblings - index + 1;
}

void DescribePhoneme(const OutputSource& source, const CPhoneme& phoneme, LabelFields& fields) {
  const CSyllable& syllable = *phoneme.parent();
  const CWord& word = *syllable.parent();
  DescribePlace(phoneme.indexInParent(), syllable.phonemes().size(), p6, fields);
  DescribeSyllable(syllable.prev(), a1, fields);
  DescribeSyllable(&syllable, b1, fields);
  DescribeSyllable(syllable.next(), c1, fields);
  // Without a neighbouring word the field stays missing instead of becoming 0.
  if (word.prev()) fields[a2] = word.prev()->accented;
  fields[b2] = word.accented;
  if (word.next()) fields[c2] = word.next()->accented;
  DescribePlace(syllable.indexInParent(), word.syllables().size(), b4, fields);
  if (syllable.nucleus) fields[b16] = source.PhoneName(syllable.nucleus->id, "x");
  DescribeWord(source, word.prev(), d1, fields, "x");
  DescribeWord(source, &word, e1, fields, "x");
  DescribeWord(source, word.next(), f1, fields, "x");
  // Either phrase may be absent if the dialect does not need them; the fields that depend on it
  // then stay missing.
  if (const CAP* phrase = word.parent()) {
    DescribePlace(word.indexInParent(), phrase->words().size(), e3, fields);
    fields[h2] = phrase->words().size();
    if (const CIP* whole = phrase->parent()) {
      DescribePlace(phrase->indexInParent(), whole->accentualPhrases().size(), h3, fields);
    }
  }
  fields[j1] = source.utterance.syllables().size();
  fields[j2] = source.utterance.words().size();
  // Set only for the phones of a word that has no next one, and only in a question.
  fields[t1] = !word.next() && source.isQuestion();
}

}  // namespace

_eTypeResult WriteLinkedLabels(const OutputSource& source, const LinkedLabelDialect& dialect,
                               CLabel& queue) {
  // Needed because the window has its two edge pauses even for an empty sentence and would yield
  // two labels.
  if (source.utterance.phonemes().empty()) return kResultOk;
  PhoneWindow window(source, dialect.edges);
  std::optional<_T_Origin> origin;  // of the word labelled last, which a pause shares
  std::string label;
  do {
    LabelFields fields = window.NewFields();
    // Starts with the origin of the last word labelled, which inner pauses and the closing pause
    // keep.
    LabelPhone phone{std::string(window.name()), window.id(), origin};
    const LabelLayout* layout = &dialect.pause;
    if (window.atOpening()) {
      layout = &dialect.opening;
      phone.name = dialect.openingName;
      // No word has been labelled yet, so the opening pause borrows the origin of the first.
      if (const CWord* first = source.utterance.words().first()) phone.origin = first->origin;
    } else if (!window.phoneme()) {
      phone.name = dialect.closingName;
    } else if (!IsPause(*window.phoneme(), dialect)) {
      const CPhoneme& phoneme = *window.phoneme();
      // A failure ends the walk at once; labels added before it stay in the queue.
      if (const _eTypeResult result = CheckAncestors(phoneme, dialect.needsPhrases)) return result;
      layout = &dialect.phone;
      phone.origin = origin = phoneme.parent()->parent()->origin;
      DescribePhoneme(source, phoneme, fields);
      // The rules need the described fields, and `refine` comes after them so that it can overrule
      // both the fields and the queue entry.
      ApplyRules(dialect.rules, fields);
      if (dialect.refine) dialect.refine(phoneme, fields, phone);
    }
    layout->Print(fields, label);
    if (const _eTypeResult result = queue.Add(label, std::move(phone))) return result;
  } while (window.Step());
  return kResultOk;
}

}  // namespace zuv
