// Which words of a format go together.
#include <algorithm>

#include "frontend/output/label_format.h"

namespace zuv {
namespace {

using enum FormatWord;

bool IsOneOf(FormatWord word, std::initializer_list<FormatWord> words) {
  return std::ranges::find(words, word) != words.end();
}

// As in (<S_curr~AP_first>.#_S_stressed).
bool CountsToPhraseEdge(const FormatItem& item) {
  // An item without a range fails here, since its rangePosition is still NotGiven.
  return item.bracket == AngleBracket && IsOneOf(item.rangePosition, {First, Last});
}

// As in ({S_curr~S_prev_stressed}.#S).
bool CountsToNeighbour(const FormatItem& item, std::initializer_list<FormatWord> marks) {
  // The range must count in the item's own unit and end at a marked neighbour; a range without a
  // value matches none of `marks`.
  return item.rangeUnit == item.unit && IsOneOf(item.rangePosition, {Previous, Next}) &&
         IsOneOf(item.rangeValue, marks);
}

// Which units have a value.
enum class Scope { None, CurrentOnly, Any };

// Decides from the unit, the value and, for some counts, the range; the item's position is left to
// CheckItem. For (P_prev.identity) the unit Phone has Identity in its first list, so the result is
// Any.
Scope ScopeOf(const FormatItem& item) {
  const auto asks = [&](std::initializer_list<FormatWord> values) {
    return IsOneOf(item.value, values);
  };
  bool any = false;
  bool current = false;
  switch (item.unit) {
    case Phone:
      any = asks({Identity, PositionForward, PositionBackward, IsLast, IsLastQuestion});
      current =
          asks({PositionForwardInWord, PositionBackwardInWord, BoundaryForward, BoundaryBackward});
      break;
    case Syllable:
      // A count of syllables needs a range to a stressed or accented neighbour; a count of phones
      // needs none.
      any = asks({Stressed, Vowel, PositionForward, PositionBackward, Phones}) ||
            (asks({Syllables}) && CountsToNeighbour(item, {Stressed, Accented}));
      current = asks({PositionForwardInPhrase, PositionBackwardInPhrase}) ||
                (asks({StressedSyllables}) && CountsToPhraseEdge(item));
      break;
    case Word:
      any = asks({Identity, PartOfSpeech, Accented, Syllables, PositionForward, PositionBackward,
                  IsLast, IsLastQuestion}) ||
            (asks({Words}) && CountsToNeighbour(item, {Content}));
      current = asks({AccentedWords, ContentWords}) && CountsToPhraseEdge(item);
      break;
    case AccentualPhrase:
      any = asks({PositionForward, PositionBackward, EndTone, IsLast, IsLastQuestion, Words,
                  Syllables, Phones});
      break;
    case IntonationPhrase:
      any = asks({Words, Syllables, Phones});
      break;
    case Utterance:
      any = asks({IsQuestion, AccentualPhrases, Words, Syllables, Phones});
      break;
    // Empty and words that are no unit end here with Scope::None, so CheckItem answers
    // kResultEmptyLabel for (empty).
    default:
      break;
  }
  return any ? Scope::Any : current ? Scope::CurrentOnly : Scope::None;
}

}  // namespace

// An item without a position means the current unit, so (U.#W) has distance 0. First and Last give
// nothing: they name an edge, not a neighbour.
std::optional<int> DistanceOf(FormatWord position) {
  switch (position) {
    case BeforePrevious:
      return -2;
    case Previous:
      return -1;
    case Current:
    case NotGiven:
      return 0;
    case Next:
      return 1;
    case AfterNext:
      return 2;
    default:
      return std::nullopt;
  }
}

_eTypeResult CheckItem(const FormatItem& item) {
  const Scope scope = ScopeOf(item);
  const std::optional<int> distance = DistanceOf(item.position);
  // An absent distance also differs from 0, so a position that is no neighbour is refused here
  // too. (S_prev.position_forward_in_AP) has distance -1 and gives kResultBadLabelFormat.
  if (scope == Scope::CurrentOnly && distance != 0) return kResultBadLabelFormat;
  // Tests whether there is a distance, not its value, so 0 passes. (S_first.stressed) has none and
  // gives kResultEmptyLabel.
  return scope != Scope::None && distance ? kResultOk : kResultEmptyLabel;
}

}  // namespace zuv
