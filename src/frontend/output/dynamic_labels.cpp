/*
 * Builds each label by walking the items of a CLabelFormat, appending an item's text and then its
 * value. WriteDynamicLabels moves a Selection from the front dummy over the phones to the end
 * dummy. Phone items are looked up from that place by OfPhone, the others from the current
 * syllable upwards by Above. ItemValues counts all units once in its constructor and then only
 * looks them up, so the utterance must not change while labels are written. CheckItem has to pass
 * an item before ItemValues sees it, because the result of DistanceOf is dereferenced without a
 * test.
 */
#include "frontend/output/dynamic_labels.h"

#include <algorithm>

#include "frontend/output/label_context.h"

namespace zuv {
namespace {

using enum FormatWord;

// Each list of units is framed by a dummy at either end, so a step off the list meets a dummy and
// only a second step meets nothing.
enum class Found { Real, FrontDummy, EndDummy, Nothing };

// A place in a list of units, which may also be a dummy or nothing at all. The two members must
// agree: `unit` is set exactly when `found` is Real, and Select relies on this to tell which way
// it may still step.
template <class Unit>
struct Selection {
  const Unit* unit = nullptr;  // null unless it is a real one
  Found found = Found::Nothing;

  // A null unit becomes `otherwise`, so the caller decides whether running out of units means a
  // dummy or nothing.
  static Selection Of(const Unit* unit, Found otherwise = Found::Nothing) {
    return {unit, unit ? Found::Real : otherwise};
  }
};

// From `start`, by `distance` units along `list`.
template <class Unit, class List>
Selection<Unit> Select(Selection<Unit> start, int distance, const List& list) {
  Selection<Unit> at = start;
  // From the last unit, a distance of 1 gives the end dummy, and 2 gives nothing because only the
  // front dummy can step forwards without a unit. From the front dummy, 1 gives the first unit, or
  // the end dummy if the list is empty. A distance of 0 returns the start unchanged.
  for (; distance > 0; --distance) {
    if (!at.unit && at.found != Found::FrontDummy) return {};
    at = at.Of(at.unit ? at.unit->next() : list.first(), Found::EndDummy);
  }
  // The mirror image: the end dummy steps back to the last unit, and the first unit steps back to
  // the front dummy. The sign of the distance lets at most one of the two loops run.
  for (; distance < 0; ++distance) {
    if (!at.unit && at.found != Found::EndDummy) return {};
    at = at.Of(at.unit ? at.unit->prev() : list.last(), Found::FrontDummy);
  }
  return at;
}

// How many units of each kind a phrase or the sentence has.
struct Sizes {
  int words = 0;
  int syllables = 0;
  int phones = 0;

  void Add(const CWord& word) {
    ++words;
    for (const CSyllable& syllable : word.syllables()) {
      ++syllables;
      phones += static_cast<int>(syllable.phonemes().size());
    }
  }
  int Of(FormatWord value) const {
    // Whatever is neither Words nor Syllables yields the phones, so the callers must deal with
    // other values first.
    return value == Words ? words : value == Syllables ? syllables : phones;
  }
};

// `index` counts from 1. With 3 siblings, index 1 is 1 forwards and 3 backwards, and index 3 is 3
// and 1. The test keeps the unsigned subtraction from wrapping round; an index too large for it
// gives a missing value.
LabelValue Place(uint32_t index, uint32_t siblings, bool forward) {
  if (forward) return index;
  return index <= siblings + 1 ? LabelValue(siblings + 1 - index) : LabelValue();
}

// A tally leaves out the unit itself, hence the 1: with two units before it, a unit is in place 3.
LabelValue Place(const Tally& tally, bool forward) {
  return (forward ? tally.before : tally.after) + 1;
}

// Counts the marked units between this one and the start of the phrase for First, and those up to
// its end otherwise.
LabelValue CountToPhraseEdge(const Tally& tally, const FormatItem& item) {
  return item.rangePosition == First ? tally.markedBefore : tally.markedAfter;
}

LabelValue CountToNeighbour(const Tally& tally, const FormatItem& item) {
  // A distance of 0 means that there is no marked unit on that side. It becomes a missing value
  // and prints as "x", whereas LabelContext passes the 0 on.
  const int distance = item.rangePosition == Previous ? tally.sinceMarked : tally.untilMarked;
  return distance > 0 ? LabelValue(distance) : LabelValue();
}

// The values of a sentence's units. Every item asked for has passed CheckItem.
class ItemValues {
 public:
  ItemValues(const OutputSource& source, const CLabelFormat& format,
             std::span<const uint8_t> contentTags);

  LabelValue OfPhone(Selection<CPhoneme> current, const FormatItem& item) const;
  // Of a unit that `syllable` is or lies in.
  LabelValue Above(const CSyllable& syllable, const FormatItem& item) const;

 private:
  template <class Unit, class List>
  LabelValue OfNeighbour(const Unit* current, const List& list, const FormatItem& item) const;
  LabelValue OfNothing(const FormatItem& item) const;
  LabelValue Of(const CPhoneme& phoneme, const FormatItem& item) const;
  LabelValue Of(const CSyllable& syllable, const FormatItem& item) const;
  LabelValue Of(const CWord& word, const FormatItem& item) const;
  LabelValue Of(const CAP& phrase, const FormatItem& item) const;
  LabelValue Of(const CIP& phrase, const FormatItem& item) const;
  LabelValue OfSentence(const FormatItem& item) const;
  int Boundary(const CPhoneme& phoneme, const CPhoneme* other) const;
  LabelValue Lastness(bool last, const FormatItem& item) const {
    return last && (item.value == IsLast || source_.isQuestion());
  }

  const OutputSource& source_;
  const CUtterance& utterance_;
  const CLabelFormat& format_;
  // A view of the format's text and not a copy, so the format must outlive this object, as the
  // source must.
  const LabelValue pause_;
  Tallies<CPhoneme> phonesInWord_;
  // Tallies per phrase serve places and counts up to the phrase edge. Those over the whole
  // sentence serve distances to a neighbour, which may therefore lie in another phrase.
  Tallies<CSyllable> stressesInPhrase_, stressesInSentence_, accentsInSentence_;
  Tallies<CWord> accentsInPhrase_, contentInPhrase_, contentInSentence_;
  // Filled from the words of the accentual phrases, so a word outside such a phrase is in none of
  // these sizes.
  std::unordered_map<const CAP*, Sizes> accentualSizes_;
  std::unordered_map<const CIP*, Sizes> intonationSizes_;
  Sizes sentenceSizes_;
};

ItemValues::ItemValues(const OutputSource& source, const CLabelFormat& format,
                       std::span<const uint8_t> contentTags)
    : source_(source),
      utterance_(source.utterance),
      format_(format),
      pause_(std::string_view(format.pause)) {
  const auto stressed = [](const CSyllable& syllable) { return syllable.stress != 0; };
  // With no content tags, no word is a content word, and every count of them is 0.
  const auto content = [&](const CWord& word) {
    return std::ranges::count(contentTags, word.posTag) > 0;
  };
  const Phrases phrases(utterance_, PhraseKind::Accentual);
  for (const Phrase& phrase : phrases.all()) {
    stressesInPhrase_.Count(phrase.syllables, stressed);
    // The last word of a phrase counts here like the others, unlike in LabelContext, so the two
    // kinds of label can differ for the same sentence.
    accentsInPhrase_.Count(phrase.words, [](const CWord& word) { return word.accented; });
    contentInPhrase_.Count(phrase.words, content);
  }
  const auto syllables = AddressesOf<CSyllable>(utterance_.syllables());
  stressesInSentence_.Count(syllables, stressed);
  // The accent belongs to the word, so each syllable of an accented word is marked. A syllable
  // without a word is not.
  accentsInSentence_.Count(syllables, [](const CSyllable& syllable) {
    return syllable.parent() && syllable.parent()->accented;
  });
  contentInSentence_.Count(AddressesOf<CWord>(utterance_.words()), content);

  // Each word is tallied by itself, so that places start again at 1 in the next word.
  for (const CWord& word : utterance_.words())
    phonesInWord_.Count(AddressesOf<CPhoneme>(word.phonemes()));
  for (const CAP& phrase : utterance_.accentualPhrases()) {
    // Each word is added to its accentual phrase, to the intonation phrase above that, and to the
    // sentence. The entries are made before the words are looked at, so even an accentual phrase
    // without words has one, and the `at` in Of(const CAP&) finds it.
    for (Sizes* sizes :
         {&accentualSizes_[&phrase], &intonationSizes_[phrase.parent()], &sentenceSizes_}) {
      for (const CWord& word : phrase.words()) sizes->Add(word);
    }
  }
}

LabelValue ItemValues::OfPhone(Selection<CPhoneme> current, const FormatItem& item) const {
  const auto [phoneme, found] = Select(current, *DistanceOf(item.position), utterance_.phonemes());
  if (phoneme) return Of(*phoneme, item);
  // Off the sentence only Identity tells the dummies apart, by the names the format gives them.
  // Any other value prints as the pause text, and an identity beyond a dummy is missing.
  if (item.value != Identity) return pause_;
  if (found == Found::Nothing) return {};
  return std::string_view(found == Found::FrontDummy ? format_.sentenceFront : format_.sentenceEnd);
}

// Climbs from the syllable to the unit kind that the item names. A missing parent is passed on as
// null, which OfNeighbour treats as nothing rather than as a dummy.
LabelValue ItemValues::Above(const CSyllable& syllable, const FormatItem& item) const {
  const CWord* word = syllable.parent();
  const CAP* phrase = word ? word->parent() : nullptr;
  switch (item.unit) {
    case Syllable:
      return OfNeighbour(&syllable, utterance_.syllables(), item);
    case Word:
      return OfNeighbour(word, utterance_.words(), item);
    case AccentualPhrase:
      return OfNeighbour(phrase, utterance_.accentualPhrases(), item);
    case IntonationPhrase:
      return OfNeighbour(phrase ? phrase->parent() : nullptr, utterance_.intonationPhrases(), item);
    // An item that CheckItem has passed and that names none of the units above is about the whole
    // sentence.
    default:
      return OfSentence(item);
  }
}

template <class Unit, class List>
LabelValue ItemValues::OfNeighbour(const Unit* current, const List& list,
                                   const FormatItem& item) const {
  // In the first word, an item for the word before meets the front dummy and prints the pause
  // text. An item for two words before meets nothing and goes to OfNothing.
  const auto [unit, found] = Select(Selection<Unit>::Of(current), *DistanceOf(item.position), list);
  if (unit) return Of(*unit, item);
  return found == Found::Nothing ? OfNothing(item) : pause_;
}

// Gives what stands for a unit beyond the dummies or without a parent. It depends on the value
// asked for: flags and a word's syllable count are 0, a vowel is "no", names are missing, and the
// rest print as the pause text.
LabelValue ItemValues::OfNothing(const FormatItem& item) const {
  if (item.value == Stressed || item.value == Accented) return 0;
  if (item.unit == Word && item.value == Syllables) return 0;
  if (item.value == Vowel) return "no";
  return item.value == Identity || item.value == PartOfSpeech ? LabelValue() : pause_;
}

LabelValue ItemValues::Of(const CPhoneme& phoneme, const FormatItem& item) const {
  const CSyllable* syllable = phoneme.parent();
  switch (item.value) {
    case Identity:
      return source_.PhoneName(phoneme.id, "x");
    case IsLast:
    case IsLastQuestion:
      // IsLast is 1 in the last phone of any sentence, IsLastQuestion only if that sentence is
      // also a question.
      return Lastness(!phoneme.next(), item);
    case BoundaryForward:
      // At the start of the sentence prev() is null, which Boundary takes as the dummy; next()
      // does the same at the end.
      return Boundary(phoneme, phoneme.prev());
    case BoundaryBackward:
      return Boundary(phoneme, phoneme.next());
    case PositionForward:
    case PositionBackward:
      // A pause may still have a syllable, so its id is tested as well; a place in a syllable is
      // given for spoken phones only.
      if (!syllable || IsPauseId(phoneme.id)) return pause_;
      return Place(phoneme.indexInParent(), syllable->phonemes().size(),
                   item.value == PositionForward);
    default:
      if (!syllable) return pause_;
      return Place(phonesInWord_[&phoneme], item.value == PositionForwardInWord);
  }
}

// `other` is null for a dummy, whose syllable and word are dummies too and so always differ.
int ItemValues::Boundary(const CPhoneme& phoneme, const CPhoneme* other) const {
  // These numbers are printed in the label, from 0 for no boundary to 5 for unknown, so their
  // order must not change.
  enum { kNone, kSyllableEdge, kWordEdge, kShortPause, kLongPause, kUnknown };
  const std::string_view name = source_.PhoneName(other ? other->id : kEdgePauseId);
  // Pause names are tested before anything else, since a pause on the other side decides the
  // boundary whatever words the two phones belong to.
  if (name == "#l") return kLongPause;
  if (name == "#s") return kShortPause;
  const auto inWord = [](const CPhoneme& one) { return one.parent() && one.parent()->parent(); };
  if (!inWord(phoneme) || (other && !inWord(*other))) return kUnknown;
  // The first or last phone of a sentence counts as being at a word edge, unless the name of the
  // edge pause has already decided.
  if (!other) return kWordEdge;
  const CSyllable& here = *phoneme.parent();
  const CSyllable& there = *other->parent();
  if (here.parent()->indexInParent() != there.parent()->indexInParent()) return kWordEdge;
  return here.indexInParent() != there.indexInParent() ? kSyllableEdge : kNone;
}

LabelValue ItemValues::Of(const CSyllable& syllable, const FormatItem& item) const {
  switch (item.value) {
    case Stressed:
      // The bool becomes a number, so the label shows 1 for any stress and 0 for none.
      return syllable.stress != 0;
    case Vowel:
      return syllable.nucleus ? source_.PhoneName(syllable.nucleus->id, "x") : "no";
    case Phones:
      return syllable.phonemes().size();
    case PositionForward:
    case PositionBackward:
      if (!syllable.parent()) return pause_;
      return Place(syllable.indexInParent(), syllable.parent()->syllables().size(),
                   item.value == PositionForward);
    case StressedSyllables:
      return CountToPhraseEdge(stressesInPhrase_[&syllable], item);
    case Syllables:
      // The range value chooses what the distance is measured to: the nearest stressed syllable,
      // or else the nearest syllable of an accented word.
      return CountToNeighbour(
          (item.rangeValue == Stressed ? stressesInSentence_ : accentsInSentence_)[&syllable],
          item);
    default:
      return Place(stressesInPhrase_[&syllable], item.value == PositionForwardInPhrase);
  }
}

LabelValue ItemValues::Of(const CWord& word, const FormatItem& item) const {
  switch (item.value) {
    case Identity:
      return word.text().empty() ? LabelValue() : LabelValue(std::string_view(word.text()));
    case PartOfSpeech:
      return source_.TagName(word.posTag, "x");
    case Accented:
      return word.accented;
    case Syllables:
      return word.syllables().size();
    case IsLast:
    case IsLastQuestion:
      return Lastness(!word.next(), item);
    case AccentedWords:
      // Accented and content words are counted only as far as the edge of the accentual phrase,
      // while the distance for Words below searches the whole sentence.
      return CountToPhraseEdge(accentsInPhrase_[&word], item);
    case ContentWords:
      return CountToPhraseEdge(contentInPhrase_[&word], item);
    case Words:
      return CountToNeighbour(contentInSentence_[&word], item);
    default:
      if (!word.parent()) return pause_;
      return Place(word.indexInParent(), word.parent()->words().size(),
                   item.value == PositionForward);
  }
}

LabelValue ItemValues::Of(const CAP& phrase, const FormatItem& item) const {
  switch (item.value) {
    case PositionForward:
    case PositionBackward:
      if (!phrase.parent()) return pause_;
      return Place(phrase.indexInParent(), phrase.parent()->accentualPhrases().size(),
                   item.value == PositionForward);
    case EndTone:
      // By the last word of the sentence, not of the phrase: voices were trained on that.
      return BoundaryTone(phrase.nextSibling(), utterance_.words().last(), source_.isQuestion());
    case IsLast:
    case IsLastQuestion:
      return Lastness(!phrase.next(), item);
    default:
      // Needs the entry that the constructor makes for each accentual phrase of the utterance;
      // `at` throws for a phrase from elsewhere.
      return accentualSizes_.at(&phrase).Of(item.value);
  }
}

LabelValue ItemValues::Of(const CIP& phrase, const FormatItem& item) const {
  // An intonation phrase that has no accentual phrases never got an entry, so its sizes are 0.
  const auto found = intonationSizes_.find(&phrase);
  return found == intonationSizes_.end() ? 0 : found->second.Of(item.value);
}

// Answers the question flag and the phrase count directly, and takes words, syllables and phones
// from the totals of the constructor.
LabelValue ItemValues::OfSentence(const FormatItem& item) const {
  if (item.value == IsQuestion) return source_.isQuestion();
  if (item.value == AccentualPhrases) return utterance_.accentualPhrases().size();
  return sentenceSizes_.Of(item.value);
}

// Null for a pause and for a dummy.
const CSyllable* SpokenSyllable(const CPhoneme* phoneme) {
  return phoneme && !IsPauseId(phoneme->id) ? phoneme->parent() : nullptr;
}

// The front dummy takes the origin of the first word, if there is one, and is always named "pau".
// The end dummy takes the source's name for the edge pause, with "pau" as the fallback, and has no
// origin.
LabelPhone PhoneFor(const OutputSource& source, Selection<CPhoneme> at) {
  if (at.found == Found::FrontDummy) {
    const CWord* first = source.utterance.words().first();
    return {"pau", kEdgePauseId, first ? first->origin : std::nullopt};
  }
  if (!at.unit) return {std::string(source.PhoneName(kEdgePauseId, "pau")), kEdgePauseId};
  const CWord* word = at.unit->parent() ? at.unit->parent()->parent() : nullptr;
  return {std::string(source.PhoneName(at.unit->id, "x")), at.unit->id,
          word ? word->origin : std::nullopt};
}

}  // namespace

_eTypeResult WriteDynamicLabels(const OutputSource& source, const CLabelFormat& format,
                                std::span<const uint8_t> contentTags, CLabel& queue) {
  // The queue is started before the test for phonemes, so a sentence without any still leaves it
  // started.
  if (const _eTypeResult result = queue.Initialize()) return result;
  const auto& phonemes = source.utterance.phonemes();
  if (phonemes.empty()) return kResultOk;

  const ItemValues values(source, format, contentTags);
  std::string label;
  // Runs from the front dummy to the end dummy, and the step after that gives Nothing and ends the
  // loop. Three phones make five labels.
  for (Selection<CPhoneme> at{nullptr, Found::FrontDummy}; at.found != Found::Nothing;
       at = Select(at, 1, phonemes)) {
    const CSyllable* syllable = SpokenSyllable(at.unit);
    label.clear();
    for (const FormatItem& item : format.items) {
      label += item.textBefore;
      // Needs no value and is handled before CheckItem: "0" in a spoken phone, "x" in a pause or
      // dummy.
      if (item.unit == Empty) {
        label += syllable ? '0' : 'x';
      } else if (item.unit != Phone && !syllable) {
        // Units above the phone have no meaning without a syllable, so the item is not even
        // checked here. Above can thus rely on getting a syllable.
        label += format.pause;
      } else if (const _eTypeResult result = CheckItem(item)) {
        // Labels of earlier phones have been added by then; the one being built is dropped.
        return result;
      } else {
        (item.unit == Phone ? values.OfPhone(at, item) : values.Above(*syllable, item))
            .AppendTo(label);
      }
    }
    if (const _eTypeResult result = queue.Add(label, PhoneFor(source, at))) return result;
  }
  return kResultOk;
}

}  // namespace zuv
