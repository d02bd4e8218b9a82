/*
 * Turns a sentence's phones into one text line each, by filling named fields and printing them
 * through the dialect's layout. The entry point readies the queue, then a writer walks a phone
 * window from the leading edge pause to the closing one. Pauses get a mostly fixed line, while
 * other phones draw on their syllable, word, phrase and sentence. A field that the layout does not
 * name is filled but not printed. The syllable counters carry over from line to line, so the
 * phones must be taken in order, and a pause resets part of them.
 */
#include "languages/common/syllable_form_labels.h"

#include <array>
#include <string>
#include <vector>

#include "frontend/output/phone_window.h"

namespace zuv {
namespace {

using namespace field;

// Only the five phone names vary here, so none of the writer's counters show in a pause's line.
// Taiwanese Mandarin and Vietnamese share it.
constexpr LabelLayout kEmptyPause =
    "{p1}^{p2}-{p3}+{p4}={p5}@X_X/A:X_X_X/B:X-X-X@X-X&X-X#X-X$X-X!X-X;X-X|X/C:X+X+X/D:X_X"
    "/E:X+X@X+X&X+X#X+X/F:X_X/G:X_X/H:X=X^X=X|X/I:X=X/J:X+X-X";

// Each byte as a text of its own, for tones.
constexpr auto kBytes = [] {
  // The table has static lifetime, so a view into it outlives the function that made it; a view of
  // a local char would dangle.
  std::array<char, 256> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
  return bytes;
}();

std::string_view ByteText(uint8_t byte) { return {&kBytes[byte], 1}; }

// A tone byte that holds a small number, as Latin-script syllables have, prints as its digit.
std::string_view ToneOf(const CSyllable* syllable, char missing) {
  constexpr uint8_t kDigits = 10;
  // Stress 0 counts as no tone and prints like a missing syllable. A stress of 3 prints as "3",
  // and so does 51, which is already the character.
  if (!syllable || syllable->stress == 0) return ByteText(static_cast<uint8_t>(missing));
  const uint8_t tone = syllable->stress;
  return ByteText(tone < kDigits ? static_cast<uint8_t>('0' + tone) : tone);
}

LabelValue PhonemeCount(const CSyllable* syllable) {
  return syllable ? LabelValue(syllable->phonemes().size()) : LabelValue("X");
}

int SyllablesOf(const CAP& phrase) {
  int count = 0;
  for (const CWord& word : phrase.words()) count += static_cast<int>(word.syllables().size());
  return count;
}

bool FollowsPause(const CPhoneme* phoneme) {
  return phoneme && phoneme->prev() && IsPauseId(phoneme->prev()->id);
}

// The level of the boundary before the syllable.
int BoundaryLevel(const CSyllable& syllable, const CWord& word, const CAP& phrase) {
  // Asked from the smallest unit outwards: the first syllable of a phrase's second word has no
  // sibling before it, but its word has, which gives 1.
  if (syllable.prevSibling()) return 0;
  if (word.prevSibling()) return 1;
  return phrase.prevSibling() ? 2 : 3;
}

// Thai's pair: 2 at an edge of the word, 1 inside it; 4 and 5 beside a short and a long pause;
// 6 where no vowel lies on that side in the sentence.
std::pair<int, int> PauseSides(const LabelFields& fields, const CSyllable& syllable) {
  // Reads b4, b5 and the phone names, so those must be filled first. A pause counts when it is one
  // or two phones away. The chain below lets at most one side take a pause's value: long pauses
  // are tried before short ones, and the side before ahead of the side after.
  constexpr int kInside = 1, kWordEdge = 2, kShortPause = 4, kLongPause = 5, kSentenceEdge = 6;
  const auto is = [&](std::string_view name, Field near, Field far) {
    return fields[near].name() == name || fields[far].name() == name;
  };
  int left = fields[b4].number() == 1 ? kWordEdge : kInside;
  int right = fields[b5].number() == 1 ? kWordEdge : kInside;
  if (is("lp", p1, p2)) {
    left = kLongPause;
  } else if (is("lp", p4, p5)) {
    right = kLongPause;
  } else if (is("sp", p1, p2)) {
    left = kShortPause;
  } else if (is("sp", p4, p5)) {
    right = kShortPause;
  }
  const bool pauseAfter = is("lp", p4, p5) || is("sp", p4, p5);
  // The sentence's edges override the values above. The start is tested first, so a sentence's
  // only syllable has 6 on the left and never on the right, and a 5 already set on the right for a
  // long pause becomes 4.
  if (!syllable.prev() || !syllable.prev()->nucleus) {
    left = kSentenceEdge;
    if (pauseAfter) right = kShortPause;
  } else if (!syllable.next() || !syllable.next()->nucleus) {
    right = kSentenceEdge;
    if (is("lp", p4, p5)) {
      left = kLongPause;
    } else if (is("sp", p4, p5)) {
      left = kShortPause;
    }
  }
  return {left, right};
}

// Writes one sentence and is then spent, since its counters are not set back for another. It keeps
// references to the source, the dialect and the queue, which must outlive it.
class SyllableLabelWriter {
 public:
  SyllableLabelWriter(const OutputSource& source, const SyllableLabelDialect& dialect,
                      CLabel& queue)
      : source_(source),
        dialect_(dialect),
        queue_(queue),
        window_(source, {.beyond = dialect.beyond, .unnamed = ""}),
        firstWord_(source.utterance.words().first()),
        latestWord_(firstWord_) {
    for (const CAP& phrase : source.utterance.accentualPhrases()) {
      // Grows to the highest list index met, so the phrases may come in any order and an index
      // without a phrase keeps a count of 0.
      if (phraseSyllables_.size() <= phrase.listIndex())
        phraseSyllables_.resize(phrase.listIndex() + 1);
      phraseSyllables_[phrase.listIndex()] = SyllablesOf(phrase);
    }
  }

  _eTypeResult Write() {
    if (source_.utterance.phonemes().empty()) return kResultOk;
    LabelFields fields = window_.NewFields();
    // The leading edge pause is written before the first step. Outside both edge pauses stands
    // "X", even where the dialect's own text for the phones beyond is "x", as in Taiwanese
    // Mandarin.
    fields[p1] = fields[p2] = "X";
    if (const _eTypeResult result = AddPause(fields)) return result;
    while (window_.Step()) {
      const CPhoneme* phoneme = window_.phoneme();
      fields = window_.NewFields();
      if (!phoneme) fields[p4] = fields[p5] = "X";
      const _eTypeResult result =
          !phoneme || IsPauseId(phoneme->id) ? AddPause(fields) : AddPhoneme(*phoneme, fields);
      if (result) return result;
    }
    return kResultOk;
  }

 private:
  // Empty when there is no word to ask, as in a sentence that has phones but no words.
  std::optional<_T_Origin> OriginOf(const CWord* word) const {
    const CWord* from = dialect_.firstWordOrigin ? firstWord_ : word;
    return from ? from->origin : std::nullopt;
  }

  _eTypeResult Add(const LabelLayout& layout, const LabelFields& fields, const CWord* word) {
    layout.Print(fields, line_);
    return queue_.Add(
        line_, {.name = std::string(window_.name()), .id = window_.id(), .origin = OriginOf(word)});
  }

  // The next syllable is again the first in its stretch, and the phrase's total may be taken anew.
  // What is left in toCome_ stays and is added to. The line borrows the origin of the last spoken
  // word, or of the first word before anything was spoken.
  _eTypeResult AddPause(const LabelFields& fields) {
    placeInPhrase_ = 1;
    phraseTaken_ = false;
    return Add(dialect_.pause, fields, latestWord_);
  }

  // A gap anywhere in the chain from phoneme to sentence ends in a null sentence, so one test
  // covers them all. The order below matters: the phrase is counted before b7 and h1 are read, and
  // the edges come after the syllables because they may read b4 and b5.
  _eTypeResult AddPhoneme(const CPhoneme& phoneme, LabelFields& fields) {
    const CSyllable* syllable = phoneme.syllable();
    const CWord* word = syllable ? syllable->word() : nullptr;
    const CAP* phrase = word ? word->parent() : nullptr;
    const CIP* sentence = phrase ? phrase->parent() : nullptr;
    if (!sentence) return kResultPhonemeWithoutSyllable;
    latestWord_ = word;
    CountPhrase(*phrase);
    FillSyllables(phoneme, *syllable, fields);
    FillWords(*word, fields);
    FillPhrases(*phrase, *sentence, fields);
    FillEdges(*syllable, *word, *phrase, fields);
    // A word right after a pause has no size before it, nor has its first syllable.
    const bool firstSyllable = syllable == word->syllables().first();
    // Replaces sizes that the fills have just set, so it has to come after them. The neighbour's
    // tag and tone stay.
    if (FollowsPause(word->phonemes().first())) {
      fields[d2] = "X";
      if (firstSyllable) fields[a3] = "X";
    }
    if (FollowsPause(word->phonemes().last())) {
      fields[f2] = "X";
      if (firstSyllable) fields[c3] = "X";
    }
    const _eTypeResult result = Add(dialect_.line, fields, word);
    // All phones of a syllable show the same place and remainder, so the counters move only once
    // its last line is written.
    if (&phoneme == syllable->phonemes().last()) {
      ++placeInPhrase_;
      --toCome_;
    }
    return result;
  }

  // Must run once for each phoneme. Take a phrase of three syllables whose first has two phones.
  // PerPhrase shows 3 on both lines and then 2. Running adds 3 each time: 3, then 6, then, one
  // syllable being done, 5 + 3 = 8. Under PerPhrase a second phrase with no pause before it adds
  // nothing, so the remainder can drop below zero.
  void CountPhrase(const CAP& phrase) {
    if (dialect_.count == PhraseCount::Running) {
      toCome_ += SyllablesIn(phrase);
      phraseTotal_ = toCome_;
    } else if (!phraseTaken_) {
      toCome_ += SyllablesIn(phrase);
      phraseTotal_ = toCome_;
      phraseTaken_ = true;
    }
  }

  int SyllablesIn(const CAP& phrase) const { return phraseSyllables_[phrase.listIndex()]; }

  // A count that has fallen below zero is as far off as one above the limit.
  LabelValue Limited(int64_t count) const {
    // With Thai's limit of 15, both 16 and -1 become 15. With a limit of 0 the count passes
    // unchanged, a negative one too.
    if (dialect_.most > 0 && (count < 0 || count > dialect_.most)) return dialect_.most;
    return static_cast<int>(count);
  }

  void FillSyllables(const CPhoneme& phoneme, const CSyllable& syllable,
                     LabelFields& fields) const {
    const CSyllable* before = syllable.prev();
    const CSyllable* after = syllable.next();
    const CWord& word = *syllable.word();
    const int place = static_cast<int>(phoneme.indexInParent());
    // Places count from 1, so the two places of a phone add up to the size plus one: the first of
    // two phones gives 1 and 2 - 1 + 1 = 2.
    fields[p6] = place;
    fields[p7] = static_cast<int>(syllable.phonemes().size()) - place + 1;
    fields[a1] = ToneOf(before, dialect_.missingNeighbourTone);
    fields[a3] = PhonemeCount(before);
    fields[b1] = ToneOf(&syllable, 'X');
    fields[b3] = syllable.phonemes().size();
    const int inWord = static_cast<int>(syllable.indexInParent());
    const int fromEnd = static_cast<int>(word.syllables().size()) - inWord + 1;
    // A word of three syllables then counts 1, 2, 2 from the front and 2, 2, 1 from the back. The
    // value 1, which PauseSides tests for, is not affected.
    constexpr int kMostPlaceInWord = 2;
    fields[b4] = dialect_.limitsPlaceInWord ? std::min(inWord, kMostPlaceInWord) : inWord;
    fields[b5] = dialect_.limitsPlaceInWord ? std::min(fromEnd, kMostPlaceInWord) : fromEnd;
    fields[b6] = Limited(placeInPhrase_);
    fields[b7] = Limited(toCome_);
    fields[b16] = syllable.nucleus ? LabelValue(source_.PhoneName(syllable.nucleus->id))
                                   : LabelValue(dialect_.noNucleus);
    fields[c1] = ToneOf(after, dialect_.missingNeighbourTone);
    fields[c3] = PhonemeCount(after);
  }

  // The tag of a missing word follows the dialect but its size is "X" regardless, so Taiwanese
  // Mandarin prints "x" beside "X".
  void FillNeighbourWord(const CWord* word, Field tag, Field size, LabelFields& fields) const {
    fields[tag] = word ? source_.TagName(word->posTag) : dialect_.noWordTag;
    fields[size] = word ? LabelValue(word->syllables().size()) : LabelValue("X");
  }

  void FillWords(const CWord& word, LabelFields& fields) const {
    if (dialect_.tagsWords) {
      FillNeighbourWord(word.prev(), d1, d2, fields);
      FillNeighbourWord(word.next(), f1, f2, fields);
      fields[e1] = source_.TagName(word.posTag);
    } else {
      fields[d1] = fields[e1] = fields[f1] = dialect_.noWordTag;
      // Without a next word both sizes are 0, not "X"; only the pause rules in AddPhoneme may
      // still put "X" here.
      fields[d2] = fields[f2] = word.next() ? word.next()->syllables().size() : 0;
    }
    const int place = static_cast<int>(word.indexInParent());
    fields[e2] = word.syllables().size();
    fields[e3] = place;
    fields[e4] = static_cast<int>(word.parent()->words().size()) - place + 1;
  }

  // These sizes come straight from the counted phrases, so the dialect's limit does not apply to
  // them.
  void FillNeighbourPhrase(const CAP* phrase, Field syllables, Field words,
                           LabelFields& fields) const {
    if (!phrase) {
      fields[syllables] = fields[words] = dialect_.noPhrase;
      return;
    }
    fields[syllables] = SyllablesIn(*phrase);
    fields[words] = phrase->words().size();
  }

  // h1 is the counter's total and not the phrase's own size, so CountPhrase must have run for this
  // phoneme. h3, h4 and j3 count within the phrase's parent, while j1 and j2 cover the whole
  // utterance.
  void FillPhrases(const CAP& phrase, const CIP& sentence, LabelFields& fields) const {
    FillNeighbourPhrase(phrase.prev(), g1, g2, fields);
    FillNeighbourPhrase(phrase.next(), i1, i2, fields);
    const int place = static_cast<int>(phrase.indexInParent());
    const int phrases = static_cast<int>(sentence.accentualPhrases().size());
    fields[h1] = Limited(phraseTotal_);
    fields[h2] = phrase.words().size();
    fields[h3] = place;
    fields[h4] = phrases - place + 1;
    // Only the last phrase under its parent shows the kind of sentence; the others show "P".
    fields[h5] = phrase.nextSibling() ? "P" : EndLetter();
    const CUtterance& utterance = source_.utterance;
    fields[j1] = Limited(utterance.syllables().size());
    fields[j2] = utterance.words().size();
    fields[j3] = phrases;
  }

  std::string_view EndLetter() const {
    switch (source_.utterance.sentence().type) {
      case _eTypeSentence::Question:
        return "Q";
      case _eTypeSentence::Exclamation:
        return "E";
      default:
        return "S";
    }
  }

  void FillEdges(const CSyllable& syllable, const CWord& word, const CAP& phrase,
                 LabelFields& fields) const {
    if (dialect_.edges == SyllableEdges::Boundary) {
      fields[b12] = fields[b13] = BoundaryLevel(syllable, word, phrase);
    } else {
      const auto [left, right] = PauseSides(fields, syllable);
      fields[b12] = left;
      fields[b13] = right;
    }
  }

  const OutputSource& source_;
  const SyllableLabelDialect& dialect_;
  CLabel& queue_;
  PhoneWindow window_;
  const CWord* firstWord_;
  const CWord* latestWord_;           // of the latest phoneme that was no pause
  std::vector<int> phraseSyllables_;  // by the phrases' list indexes, counted once
  std::string line_;
  int64_t placeInPhrase_ = 1;
  // Wide because Running adds a whole phrase on every line and takes off only one for each
  // syllable.
  int64_t toCome_ = 0;  // syllables of the phrase from this one on
  int64_t phraseTotal_ = 0;
  // Used by PerPhrase alone: set at the first phoneme after a pause, cleared by the next pause.
  bool phraseTaken_ = false;
};

}  // namespace

// Pauses print 0 in most places where the other two dialects print "X". The layout names neither
// h3 nor h5, so the phrase's place and the sentence's kind do not appear.
const SyllableLabelDialect kThaiSyllableLabels{
    .line =
        "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_0_{a3}/B:{b1}-0-{b3}@{b4}-{b5}&{b6}-{b7}"
        "#1-1$1-1!0-0;{b12}-{b13}|{b16}/C:{c1}+0+{c3}/D:{d1}_{d2}/E:{e1}+{e2}@{e3}+{e4}"
        "&1+1#0+0/F:{f1}_{f2}/G:{g1}_{g2}/H:{h1}={h2}^1=1|{h4}/I:{i1}={i2}/J:{j1}+{j2}-{j3}",
    .pause =
        "{p1}^{p2}-{p3}+{p4}={p5}@0_0/A:0_0_0/B:0-0-0@0-0&0-0#1-1$1-1!0-0;0-0|X/C:0+0+0"
        "/D:X_0/E:X+0@0+0&1+1#0+0/F:X_0/G:0_0/H:0=0^0=0|0/I:0=0/J:0+0-0",
    .beyond = "X",
    .missingNeighbourTone = '0',
    .noNucleus = "X",
    .tagsWords = false,
    .noWordTag = "X",
    .noPhrase = "0",
    .edges = SyllableEdges::PauseSides,
    .count = PhraseCount::PerPhrase,
    .most = 15,
    .limitsPlaceInWord = true,
    .firstWordOrigin = true,
};

const SyllableLabelDialect kTaiwanSyllableLabels{
    .line =
        "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_X_{a3}/B:{b1}-0-{b3}@{b4}-{b5}&{b6}-{b7}"
        "#1-1$1-1!0-0;{b12}-{b13}|{b16}/C:{c1}+X+{c3}/D:{d1}_{d2}/E:{e1}+{e2}@{e3}+{e4}"
        "&1+1#0+0/F:{f1}_{f2}/G:{g1}_{g2}/H:{h1}={h2}^{h3}={h4}|{h5}/I:{i1}={i2}"
        "/J:{j1}+{j2}-{j3}",
    .pause = kEmptyPause,
    .beyond = "x",
    .missingNeighbourTone = 'X',
    .noNucleus = "no",
    .tagsWords = true,
    .noWordTag = "x",
    .noPhrase = "X",
    .edges = SyllableEdges::Boundary,
    .count = PhraseCount::Running,
    .most = 0,
    .limitsPlaceInWord = false,
    .firstWordOrigin = false,
};

// The pair after "!0-0;" is fixed in this layout, so the choice of edges has no effect on the
// text.
const SyllableLabelDialect kVietnameseSyllableLabels{
    .line =
        "{p1}^{p2}-{p3}+{p4}={p5}@{p6}_{p7}/A:{a1}_X_{a3}/B:{b1}-X-{b3}@{b4}-{b5}&{b6}-{b7}"
        "#1-1$1-1!0-0;0-0|{b16}/C:{c1}+X+{c3}/D:{d1}_{d2}/E:{e1}+{e2}@{e3}+{e4}&1+1#0+0"
        "/F:{f1}_{f2}/G:{g1}_{g2}/H:{h1}={h2}^{h3}={h4}|{h5}/I:{i1}={i2}/J:{j1}+{j2}-{j3}",
    .pause = kEmptyPause,
    .beyond = "X",
    .missingNeighbourTone = 'X',
    .noNucleus = "X",
    .tagsWords = true,
    .noWordTag = "X",
    .noPhrase = "X",
    .edges = SyllableEdges::Boundary,
    .count = PhraseCount::PerPhrase,
    .most = 0,
    .limitsPlaceInWord = false,
    .firstWordOrigin = false,
};

// The queue must be initialized before the first line is added. When a later phoneme fails, the
// lines added before it are not taken back here.
_eTypeResult WriteSyllableLabels(const OutputSource& source, const SyllableLabelDialect& dialect,
                                 CLabel& queue) {
  if (const _eTypeResult result = queue.Initialize()) return result;
  return SyllableLabelWriter(source, dialect, queue).Write();
}

}  // namespace zuv
