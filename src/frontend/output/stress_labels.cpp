/*
 * Turns an utterance into label strings on a queue: an opening pause, the phones word by word,
 * then a closing pause. The constructor does the counting beforehand, dropping syllables without
 * phones and recording where the remaining units stand, so that labelling a phone needs only
 * lookups. The fields of a label start from the neutral values of NewFields, are filled from the
 * units around the phone and are printed through one of two layouts. Words must be taken in order,
 * since the labelled phones and the last origin carry over from word to word.
 */
#include "frontend/output/stress_labels.h"

#include <algorithm>
#include <utility>

#include "frontend/output/label_fields.h"
#include "frontend/output/phrases.h"
#include "frontend/output/tallies.h"
#include "frontend/output/unit_fields.h"

namespace zuv {
namespace {

using namespace field;

// Bounds the sentence totals in NewFields too: an utterance of 25 words gets 19 in j2.
constexpr int kMostCount = 19;
constexpr int kMostPlace = 20;

constexpr LabelLayout kPhone =
    "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_0_{a3}"
    "/B:{b1}-0-{b3}@{b4}-{b5}&{b6}-{b7}#{b8}-{b9}$1-1!{b12}-{b13};0-0|{b16}"
    "/C:{c1}+0+{c3}/D:0_0/E:0+{e2}@{e3}+{e4}&1+1#0+0/F:0_{f2}"
    "/G:{g1}_{g2}/H:{h1}={h2}@{h3}={h4}|{h5}/I:{i1}={i2}/J:{j1}+{j2}-{j3}";

// Serves the edge pauses and the pauses before words. Its B, E and H groups are fixed text, so
// values set for them would not show. Only this layout prints d2, which stays 0 except in the
// closing pause.
constexpr LabelLayout kPause =
    "{p1}^{p2}-{p3}+{p4}={p5}@x_x/A:{a1}_0_{a3}/B:x-x-x@x-x&x-x#x-x$x-x!x-x;x-x|x"
    "/C:{c1}+0+{c3}/D:0_{d2}/E:x+x@x+x&x+x#x+x/F:0_{f2}"
    "/G:{g1}_{g2}/H:x=x@x=x|0/I:{i1}={i2}/J:{j1}+{j2}-{j3}";

// Applied by AddWord to phones only; the labels of pauses do not pass through these rules.
constexpr FieldRule kPhoneRules[] = {
    {.fields = {b6, b7, e3, e4}, .most = kMostPlace},
    {.fields = {g1, h1, h2, i1}, .most = kMostCount},
};

bool HasNoPhonemes(const CSyllable* syllable) { return syllable->phonemes().empty(); }

// Leaves out syllables without phones, so a word of three syllables with one empty counts 2. Null
// gives 0, which lets callers pass the first or last word of an utterance that has none.
int CountSyllables(const CWord* word) {
  if (!word) return 0;
  return static_cast<int>(std::ranges::count_if(
      word->syllables(), [](const CSyllable& syllable) { return !HasNoPhonemes(&syllable); }));
}

class StressLabeller {
 public:
  StressLabeller(const OutputSource& source, CLabel& queue);

  _eTypeResult Write();

 private:
  using Origin = std::optional<_T_Origin>;

  void AddOpening();
  void AddWord(const CWord& word);
  void AddClosing();
  LabelFields NewFields() const;
  LabelFields NewFields(const CPhoneme& phoneme) const;
  void FillSyllable(const CPhoneme& phoneme, LabelFields& fields) const;
  void FillPhrase(const CPhoneme& phoneme, const CWord& word, LabelFields& fields) const;
  void Add(const LabelLayout& layout, const LabelFields& fields, PhonemeId id, Origin origin);
  std::string_view Name(const CPhoneme* phoneme) const {
    return phoneme ? source_.PhoneName(phoneme->id, "x") : "x";
  }

  const OutputSource& source_;
  const CUtterance& utterance_;
  CLabel& queue_;
  Phrases phrases_;
  // The tallies are keyed by address, so the units of the utterance must stay where they are while
  // the labeller lives.
  Tallies<CPhoneme> inSyllable_;
  Tallies<CSyllable> inWord_;
  Tallies<CSyllable> inPhrase_;
  Tallies<CWord> words_;
  // Phones and pauses in the order of their labels; AddClosing compares their number with the
  // length of the chain.
  std::vector<const CPhoneme*> labelled_;
  Origin originBefore_;  // of the last word that had phonemes
  std::string label_;
  _eTypeResult result_ = kResultOk;
};

StressLabeller::StressLabeller(const OutputSource& source, CLabel& queue)
    : source_(source),
      utterance_(source.utterance),
      queue_(queue),
      phrases_(utterance_, PhraseKind::Accentual) {
  // Pruning comes before counting, because a tally takes its `after` from the size of the run. It
  // also shrinks the totals that DescribePhrase reports. A word without any phones stays in its
  // phrase and takes up a place there.
  for (Phrase& phrase : phrases_.all()) {
    std::erase_if(phrase.syllables, HasNoPhonemes);
    std::erase_if(phrase.words, [](const CWord* word) {
      return !word->phonemes().empty() && CountSyllables(word) == 0;
    });
    inPhrase_.Count(phrase.syllables,
                    [](const CSyllable& one) { return one.stress == kPrimaryStress; });
    words_.Count(phrase.words);
  }
  for (const CWord& word : utterance_.words()) {
    std::vector<const CSyllable*> syllables = AddressesOf<CSyllable>(word.syllables());
    std::erase_if(syllables, HasNoPhonemes);
    inWord_.Count(syllables);
    for (const CSyllable* one : syllables)
      inSyllable_.Count(AddressesOf<CPhoneme>(one->phonemes()));
  }
}

_eTypeResult StressLabeller::Write() {
  AddOpening();
  for (const CWord& word : utterance_.words()) {
    // AddWord dereferences the word's first phone, so a word without phones must not reach it.
    if (!word.phonemes().empty()) AddWord(word);
  }
  AddClosing();
  return result_;
}

void StressLabeller::AddOpening() {
  const CPhoneme* first = utterance_.phonemes().first();
  const CWord* word = utterance_.words().first();
  LabelFields fields = NewFields();
  fields[p4] = Name(first);
  fields[p5] = Name(first ? first->next() : nullptr);
  DescribeSyllable(utterance_.syllables().first(), c1, fields);
  fields[f2] = CountSyllables(word);
  DescribePhrase(phrases_.After(nullptr), i1, fields);
  Add(kPause, fields, kEdgePauseId, word ? word->origin : std::nullopt);
}

void StressLabeller::AddWord(const CWord& word) {
  const int syllables = CountSyllables(&word);
  // Looks past words that have no syllables with phones: if such a word stands before one of two
  // syllables, the result is 2. It stays 0 when no counted syllable follows.
  int nextSyllables = 0;
  for (const CWord* next = word.next(); next && nextSyllables == 0; next = next->next()) {
    nextSyllables = CountSyllables(next);
  }

  // A word's origin reaches one phone beyond it: to a pause, or into a word that has no origin.
  Origin inherited = originBefore_;
  const CPhoneme* before = word.phonemes().first()->prev();
  if (before && (before->id == kShortPauseId || before->id == kLongPauseId)) {
    LabelFields fields = NewFields(*before);
    fields[f2] = syllables > 0 ? syllables : nextSyllables;
    // The exchange hands the inherited origin to the pause and clears it, so the word's first
    // phone cannot receive it as well.
    Add(kPause, fields, before->id, std::exchange(inherited, std::nullopt));
    labelled_.push_back(before);
  }
  for (const CPhoneme& phoneme : word.phonemes()) {
    LabelFields fields = NewFields(phoneme);
    FillSyllable(phoneme, fields);
    FillPhrase(phoneme, word, fields);
    fields[e2] = syllables;
    fields[f2] = nextSyllables;
    ApplyRules(kPhoneRules, fields);
    Add(kPhone, fields, phoneme.id, word.origin ? word.origin : inherited);
    inherited.reset();
    labelled_.push_back(&phoneme);
  }
  // Overwritten even when the word has no origin, so an origin cannot pass over a whole word: if A
  // has one and B and C have none, C inherits nothing.
  originBefore_ = word.origin;
}

void StressLabeller::AddClosing() {
  const CWord* word = utterance_.words().last();
  LabelFields fields = NewFields();
  // The last two phones are named only if no phone of the chain went without a label.
  const size_t count = labelled_.size();
  const auto& chain = utterance_.phonemes();  // its size() leaves out the pauses
  // AddWord labels a pause only if a word's phones follow it, so a pause at the end of the chain
  // makes the two lengths differ, and p1 and p2 then keep what NewFields gave them.
  if (std::ssize(labelled_) == std::distance(chain.begin(), chain.end())) {
    if (count >= 2) fields[p1] = Name(labelled_[count - 2]);
    if (count >= 1) fields[p2] = Name(labelled_[count - 1]);
  }
  DescribeSyllable(utterance_.syllables().last(), a1, fields);
  fields[d2] = CountSyllables(word);
  if (!phrases_.all().empty()) DescribePhrase(&phrases_.all().back(), g1, fields);
  Add(kPause, fields, kEdgePauseId, word ? word->origin : std::nullopt);
}

// A pause between nothing, with every count 0 but those of the sentence.
LabelFields StressLabeller::NewFields() const {
  LabelFields fields;
  // These zeros are what gets printed when a neighbour is missing, since DescribeSyllable and
  // DescribePhrase leave the fields alone for a null unit.
  std::fill(fields.begin() + p6, fields.end(), 0);
  fields[p3] = "pau";
  fields[j1] = std::min<size_t>(utterance_.syllables().size(), kMostCount);
  fields[j2] = std::min<size_t>(utterance_.words().size(), kMostCount);
  fields[j3] = std::min<size_t>(phrases_.all().size(), kMostCount);
  return fields;
}

LabelFields StressLabeller::NewFields(const CPhoneme& phoneme) const {
  // Beyond either end of the chain stands "pau", where Name alone would give "x". Only the nearest
  // missing place is filled: for the first phone p2 becomes "pau" and p1 is left as it was; for
  // the second, p1 becomes "pau".
  const auto nameOrPause = [&](const CPhoneme* one) { return one ? Name(one) : "pau"; };
  LabelFields fields = NewFields();
  if (phoneme.prev()) fields[p1] = nameOrPause(phoneme.prev()->prev());
  fields[p2] = nameOrPause(phoneme.prev());
  fields[p3] = Name(&phoneme);
  fields[p4] = nameOrPause(phoneme.next());
  if (phoneme.next()) fields[p5] = nameOrPause(phoneme.next()->next());
  return fields;
}

void StressLabeller::FillSyllable(const CPhoneme& phoneme, LabelFields& fields) const {
  const CSyllable* syllable = phoneme.parent();
  // Set before the early return, so that a phone outside any syllable still gets "novowel"; its
  // other syllable fields keep their zeros.
  fields[b16] = syllable && syllable->nucleus ? Name(syllable->nucleus) : "novowel";
  if (!syllable) return;
  fields[p6] = inSyllable_[&phoneme].before + 1;
  fields[p7] = inSyllable_[&phoneme].after + 1;
  DescribeSyllable(syllable->prev(), a1, fields);
  DescribeSyllable(syllable, b1, fields);
  DescribeSyllable(syllable->next(), c1, fields);
  fields[b4] = inWord_[syllable].before + 1;
  fields[b5] = inWord_[syllable].after + 1;
}

void StressLabeller::FillPhrase(const CPhoneme& phoneme, const CWord& word,
                                LabelFields& fields) const {
  const Phrase* phrase = phrases_.Of(&word);
  fields[h5] = phrase && phrase->after == 0 && source_.isQuestion() ? "Q" : "S";
  if (!phrase) return;
  // With stresses 1 0 0 1 0, the third syllable gets b6=3, b7=3, b8=2, b9=2, b12=2 and b13=1. A
  // phone without a syllable finds an empty tally: b6 and b7 stay 0, while b8 and b9 become 1.
  const Tally stress = inPhrase_[phoneme.parent()];
  if (phoneme.parent()) {
    fields[b6] = stress.before + 1;
    fields[b7] = stress.after + 1;
  }
  fields[b8] = stress.markedBefore + 1;
  fields[b9] = stress.markedAfter + 1;
  fields[b12] = stress.sinceMarked;
  fields[b13] = stress.untilMarked;
  fields[e3] = words_[&word].before + 1;
  fields[e4] = words_[&word].after + 1;
  DescribePhrase(phrases_.Before(phrase), g1, fields);
  DescribePhrase(phrase, h1, fields);
  DescribePhrase(phrases_.After(phrase), i1, fields);
  fields[h3] = phrase->before + 1;
  fields[h4] = phrase->after + 1;
}

void StressLabeller::Add(const LabelLayout& layout, const LabelFields& fields, PhonemeId id,
                         Origin origin) {
  // The first failure sticks: later labels are dropped and Write returns that result.
  if (result_ != kResultOk) return;
  layout.Print(fields, label_);
  result_ = queue_.Add(label_, LabelPhone{std::string(fields[p3].name()), id, origin});
}

}  // namespace

_eTypeResult WriteStressLabels(const OutputSource& source, CLabel& queue) {
  return StressLabeller(source, queue).Write();
}

}  // namespace zuv
