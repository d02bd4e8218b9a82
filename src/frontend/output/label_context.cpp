/*
 * Steps through a sentence from the opening to the closing pause and fills the raw label fields
 * for each phone. The constructor tallies stresses, accents and content words for each phrase,
 * Step keeps the current syllable and word and the places within them, and Fields combines both
 * without changing anything. Places depend on the steps taken so far, so the context can only be
 * read in order. Fields fills a pause from the units around it, and any other phone from its
 * syllable, word and phrase.
 */
#include "frontend/output/label_context.h"

#include <algorithm>

#include "frontend/output/unit_fields.h"

namespace zuv {
namespace {

using namespace field;

// A stress of 2 becomes 1, while 0 and missing values stay as they are.
constexpr FieldRule kStressAsFlag[] = {{.fields = {a1, b1, c1}, .most = 1}};

bool IsStressed(const CSyllable& syllable) { return syllable.stress != kUnstressed; }

}  // namespace

std::string_view BoundaryTone(bool phraseFollows, const CWord* lastWord, bool question) {
  // A null last word counts as having no long break, so a following phrase then gives "L*".
  if (phraseFollows && !(lastWord && lastWord->breakAfter == Break::Long)) return "L*";
  return question ? "H" : "L";
}

LabelContext::LabelContext(const OutputSource& source, const LabelCounting& counting)
    : source_(source),
      window_(source,
              {.opening = counting.pauseName, .closing = counting.pauseName, .unnamed = ""}),
      phrases_(source.utterance, counting.phrase) {
  for (const Phrase& phrase : phrases_.all()) {
    stresses_.Count(phrase.syllables, IsStressed);
    // The last word keeps its place in the tally and is just never marked. In a phrase of three
    // content words, the first has markedAfter 1 and not 2, but two words after it.
    const auto counts = [&](const CWord& word) { return &word != phrase.words.back(); };
    accents_.Count(phrase.words, [&](const CWord& word) { return counts(word) && word.accented; });
    contentWords_.Count(phrase.words, [&](const CWord& word) {
      return counts(word) && std::ranges::count(counting.contentTags, word.posTag) > 0;
    });
  }
}

bool LabelContext::Step() {
  if (!window_.Step()) return false;
  const CSyllable* syllable = window_.phoneme() ? window_.phoneme()->parent() : nullptr;
  // Returning here leaves the last syllable and word in place, which FillPause and Phone need, and
  // lets the counts go on if the same syllable continues after the pause.
  if (!syllable) return true;
  if (syllable != syllable_) {
    placeInSyllable_ = 0;
    // Must come before word_ is updated, as it compares the new syllable's word with the old one.
    // The second syllable of a word gets 2, the first of the next word 1 again.
    placeInWord_ = syllable->parent() == word_ ? placeInWord_ + 1 : 1;
    syllable_ = syllable;
    word_ = syllable->parent();
  }
  ++placeInSyllable_;
  return true;
}

LabelPhone LabelContext::Phone() const {
  // The opening pause has no word before it and takes the origin of the first word; later pauses
  // keep that of the word before.
  const CWord* word = word_ ? word_ : source_.utterance.words().first();
  return {std::string(window_.name()), window_.id(), word ? word->origin : std::nullopt};
}

LabelFields LabelContext::Fields() const {
  LabelFields fields = window_.NewFields();
  if (window_.phoneme() && window_.phoneme()->parent()) {
    FillSyllable(fields);
    if (word_) FillWord(fields);
    if (const Phrase* phrase = phrases_.Of(word_)) FillPhrase(*phrase, fields);
  } else {
    FillPause(fields);
  }
  // Comes after the filling, so that dialect rules see the stresses as flags already.
  ApplyRules(kStressAsFlag, fields);
  fields[j1] = source_.utterance.syllables().size();
  fields[j2] = source_.utterance.words().size();
  fields[j3] = phrases_.all().size();
  return fields;
}

void LabelContext::FillPause(LabelFields& fields) const {
  const CUtterance& utterance = source_.utterance;
  DescribeSyllable(syllable_, a1, fields);
  // In the opening pause there is no syllable to step on from, so the next one is the first of the
  // sentence; the word below works likewise.
  DescribeSyllable(syllable_ ? syllable_->next() : utterance.syllables().first(), c1, fields);
  DescribeWord(source_, word_, d1, fields);
  DescribeWord(source_, word_ ? word_->next() : utterance.words().first(), f1, fields);
  const Phrase* phrase = phrases_.Of(word_);
  DescribePhrase(phrase, g1, fields);
  DescribePhrase(phrases_.After(phrase), i1, fields);
}

void LabelContext::FillSyllable(LabelFields& fields) const {
  fields[p6] = placeInSyllable_;
  // The phone itself is included: the second of three phones has p6 = 2 and p7 = 3 - 2 + 1 = 2.
  fields[p7] = syllable_->phonemes().size() - placeInSyllable_ + 1;
  DescribeSyllable(syllable_->prev(), a1, fields);
  DescribeSyllable(syllable_, b1, fields);
  DescribeSyllable(syllable_->next(), c1, fields);
  if (const CPhoneme* nucleus = syllable_->nucleus) fields[b16] = source_.PhoneName(nucleus->id);
}

void LabelContext::FillWord(LabelFields& fields) const {
  fields[b4] = placeInWord_;
  fields[b5] = word_->syllables().size() - placeInWord_ + 1;
  // Without a previous word a2 stays missing and not 0, which leaves the choice to the dialect's
  // ifMissing.
  if (word_->prev()) fields[a2] = word_->prev()->accented;
  fields[b2] = word_->accented;
  if (word_->next()) fields[c2] = word_->next()->accented;
  DescribeWord(source_, word_->prev(), d1, fields);
  DescribeWord(source_, word_, e1, fields);
  DescribeWord(source_, word_->next(), f1, fields);
}

void LabelContext::FillPhrase(const Phrase& phrase, LabelFields& fields) const {
  const Tally stress = stresses_[syllable_];
  fields[b6] = stress.before;
  fields[b7] = stress.after;
  fields[b8] = stress.markedBefore;
  fields[b9] = stress.markedAfter;
  fields[b12] = stress.sinceMarked;
  fields[b13] = stress.untilMarked;

  const Tally accent = accents_[word_];
  fields[b10] = accent.markedBefore;
  fields[b11] = accent.markedAfter;
  fields[b14] = fields[b15] = 0;

  const Tally content = contentWords_[word_];
  fields[e3] = content.before;
  // In the second of four words e3 is 1 and e4 is 3.
  fields[e4] = content.after + 1;
  fields[e5] = content.markedBefore;
  fields[e6] = content.markedAfter;
  fields[e7] = content.sinceMarked;
  fields[e8] = content.untilMarked;

  DescribePhrase(phrases_.Before(&phrase), g1, fields);
  DescribePhrase(&phrase, h1, fields);
  DescribePhrase(phrases_.After(&phrase), i1, fields);
  // The second of three phrases has h3 = 2 and h4 = 1.
  fields[h3] = phrase.before + 1;
  fields[h4] = phrase.after;
  fields[h5] = BoundaryTone(phrase.after > 0, phrase.words.back(), source_.isQuestion());
}

}  // namespace zuv
