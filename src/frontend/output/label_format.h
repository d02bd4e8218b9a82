// The language in which a voice describes its own labels (the property "label-format"): literal
// text with items in round brackets.
//
//   (U.#W)                           unit.value
//   (P_prev.identity)                unit_position.value
//   (<S_curr~AP_first>.#_S_stressed) a value counted over a range: ~unit_position[_value]
//   (empty)                          "0", or "x" in a pause
//   (pause=none)                     a setting: pause, sentenceFront or sentenceEnd
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zuv/result.h"

namespace zuv {

// What a word of the language means. Each bracket shares its number with a unit.
enum class FormatWord : uint16_t {
  Empty = 0,

  Phone = 1,
  Syllable = 2,
  Word = 3,
  AccentualPhrase = 4,
  IntonationPhrase = 5,
  Utterance = 6,

  Brace = 2,
  SquareBracket = 3,
  AngleBracket = 4,
  Quote = 6,

  SentenceFront = 7,
  SentenceEnd,
  Pause,

  Current = 16,
  Previous,
  BeforePrevious,
  Next,
  AfterNext,
  First,
  Last,

  PositionForward,
  PositionBackward,
  PositionForwardInPhrase,
  PositionBackwardInPhrase = 32,
  PositionForwardInWord,
  PositionBackwardInWord,

  Phones = 80,
  Syllables,
  StressedSyllables,
  Words,
  AccentedWords,
  ContentWords,
  AccentualPhrases,
  IntonationPhrases,
  BoundaryForward,
  BoundaryBackward,

  IsQuestion = 256,
  IsLast,
  IsLastQuestion,

  Identity = 272,
  Stressed,
  Accented,
  Content,
  Vowel,
  PartOfSpeech,
  EndTone,

  NotGiven,
};

// The parser takes any word in any place; CheckItem finds out whether they go together.
struct FormatItem {
  std::string textBefore;
  FormatWord unit = FormatWord::NotGiven;
  FormatWord position = FormatWord::NotGiven;
  FormatWord bracket = FormatWord::NotGiven;
  FormatWord rangeUnit = FormatWord::NotGiven;
  FormatWord rangePosition = FormatWord::NotGiven;
  FormatWord rangeValue = FormatWord::NotGiven;
  FormatWord value = FormatWord::NotGiven;
};

// How many units after the current one `position` lies; nothing if it names no neighbour.
std::optional<int> DistanceOf(FormatWord position);

// kResultEmptyLabel if the item asks a unit for a value it does not have, or kResultBadLabelFormat
// if only the current unit has that value.
_eTypeResult CheckItem(const FormatItem& item);

struct CLabelFormat {
  // Replaces this format. kResultBadLabelFormat leaves it empty, with the default settings.
  _eTypeResult GetFormat(std::string_view text);

  // A label ends with the last item: text after that is dropped.
  std::vector<FormatItem> items;
  std::string sentenceFront = "pau";  // names of the phones that frame the sentence
  std::string sentenceEnd = "pau";
  std::string pause = "x";  // the value of a unit that a pause does not have
};

}  // namespace zuv
