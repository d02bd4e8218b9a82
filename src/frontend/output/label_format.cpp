/*
 * Reads the text of a label format into a CLabelFormat in one pass from left to right. GetFormat
 * resets the object, lets a FormatParser fill it and resets it again on failure, so no half-read
 * format remains. The parser eats its text from the front: whatever a helper takes is gone from
 * `rest_`, so the order of the calls is the grammar. Failures gather in `ok_`, which Read checks
 * before each round and returns at the end.
 */
#include "frontend/output/label_format.h"

#include <algorithm>
#include <utility>

namespace zuv {
namespace {

using enum FormatWord;

constexpr size_t kMostItems = 100;
constexpr size_t kLongestSetting = 100;
constexpr size_t kLongestTemplate = 10000;
// Charged for an item besides its literal text: (P_prev.identity)^(P.identity) costs 2 + 1 + 2 = 5
// bytes of kLongestTemplate.
constexpr size_t kTemplateBytesPerItem = 2;

constexpr std::string_view kOpeningBrackets = "[{\"'<";
constexpr std::string_view kClosingBrackets = "]}\"'>";

constexpr std::pair<std::string_view, FormatWord> kKeywords[] = {
    {"\"", Quote},
    {"#AP", AccentualPhrases},
    {"#IP", IntonationPhrases},
    {"#P", Phones},
    {"#S", Syllables},
    {"#W", Words},
    {"#_S_stressed", StressedSyllables},
    {"#_W_accented", AccentedWords},
    {"#_W_content", ContentWords},
    {"'", Quote},
    {"<", AngleBracket},
    {">", AngleBracket},
    {"AP", AccentualPhrase},
    {"IP", IntonationPhrase},
    {"P", Phone},
    {"PoS", PartOfSpeech},
    {"S", Syllable},
    {"TOBI_endtone", EndTone},
    {"U", Utterance},
    {"W", Word},
    {"[", SquareBracket},
    {"]", SquareBracket},
    {"accented", Accented},
    {"boundary_backward", BoundaryBackward},
    {"boundary_forward", BoundaryForward},
    {"content", Content},
    {"curr", Current},
    {"empty", Empty},
    {"first", First},
    {"identity", Identity},
    {"isLast", IsLast},
    {"isLastQuestion", IsLastQuestion},
    {"isQuestion", IsQuestion},
    {"last", Last},
    {"next", Next},
    {"next_next", AfterNext},
    {"pause", Pause},
    {"position_backward", PositionBackward},
    {"position_backward_in_AP", PositionBackwardInPhrase},
    {"position_backward_in_W", PositionBackwardInWord},
    {"position_forward", PositionForward},
    {"position_forward_in_AP", PositionForwardInPhrase},
    {"position_forward_in_W", PositionForwardInWord},
    {"prev", Previous},
    {"prev_prev", BeforePrevious},
    {"sentenceEnd", SentenceEnd},
    {"sentenceFront", SentenceFront},
    {"stressed", Stressed},
    {"tobi_endtone", EndTone},
    {"vowel", Vowel},
    {"{", Brace},
    {"}", Brace},
};

// Any slip marks the parser as failed; it then runs on harmlessly to the end of the item.
class FormatParser {
 public:
  FormatParser(std::string_view text, CLabelFormat& format) : rest_(text), format_(format) {}

  bool Read() {
    // Lives across rounds because text before a setting belongs to the next item:
    // a(pause=none)b(U.#W) gives one item with textBefore "ab".
    std::string literal;
    size_t templateBytes = 0;
    while (ok_ && !rest_.empty()) {
      const std::string_view text = TakeUntil("(");
      literal += text;
      templateBytes += text.size();
      // No item follows. The text just taken still counts towards the length.
      if (!Skip('(')) break;
      FormatItem item;
      if (!ReadItem(item)) continue;
      item.textBefore = std::exchange(literal, {});
      format_.items.push_back(std::move(item));
      templateBytes += kTemplateBytesPerItem;
      Require(format_.items.size() <= kMostItems);
    }
    return ok_ && templateBytes <= kLongestTemplate;
  }

 private:
  // False for a setting, which is no item.
  bool ReadItem(FormatItem& item) {
    // Optional here, but ReadRange fails without it, because no closing bracket means NotGiven.
    if (At(kOpeningBrackets)) item.bracket = Meaning(Take(1));
    item.unit = Meaning(TakeUntil(")_.="));
    if (Skip('=')) {
      ReadSetting(item.unit);
      return false;
    }
    // Only (empty) may end without a value; any other item must go on to the '.' below.
    if (item.unit == Empty && Skip(')')) return true;
    if (Skip('_')) {
      item.position = Meaning(TakeUntil(".~"));
      if (Skip('~')) ReadRange(item);
    }
    Require(Skip('.'));
    item.value = Meaning(TakeUntil(")"));
    Require(Skip(')'));
    return true;
  }

  void ReadRange(FormatItem& item) {
    constexpr std::string_view kWordEnds = "_]}\"'>";
    item.rangeUnit = Meaning(TakeUntil("_"));
    Require(Skip('_'));
    item.rangePosition = Meaning(TakeUntil(kWordEnds));
    // '_' is one of the word ends, so S_prev_stressed splits into unit, position and value.
    if (Skip('_')) item.rangeValue = Meaning(TakeUntil(kWordEnds));
    // In <S_curr~AP_first> the position stops before '>', which must have the same meaning as the
    // opening '<': both are AngleBracket.
    Require(At(kClosingBrackets) && Meaning(Take(1)) == item.bracket);
  }

  void ReadSetting(FormatWord name) {
    const std::string_view text = TakeUntil(")");
    // An empty value passes, and so does one of exactly 100 bytes. A repeated setting replaces the
    // earlier one.
    Require(Skip(')') && text.size() <= kLongestSetting);
    switch (name) {
      case SentenceFront:
        format_.sentenceFront = text;
        break;
      case SentenceEnd:
        format_.sentenceEnd = text;
        break;
      case Pause:
        format_.pause = text;
        break;
      default:
        Require(false);
    }
  }

  // Compares whole words, case included. The empty word is in no entry, so (P_.identity) fails for
  // want of a position.
  FormatWord Meaning(std::string_view word) {
    for (const auto& [keyword, meaning] : kKeywords) {
      if (keyword == word) return meaning;
    }
    Require(false);
    return NotGiven;
  }

  bool At(std::string_view characters) const {
    return !rest_.empty() && characters.find(rest_.front()) != std::string_view::npos;
  }
  // A count beyond the end, npos included, takes all that is left. The prefix is removed by the
  // size really taken, since remove_prefix must not exceed the length.
  std::string_view Take(size_t bytes) {
    const std::string_view taken = rest_.substr(0, bytes);
    rest_.remove_prefix(taken.size());
    return taken;
  }
  std::string_view TakeUntil(std::string_view stops) { return Take(rest_.find_first_of(stops)); }
  bool Skip(char c) { return rest_.starts_with(c) && !Take(1).empty(); }
  void Require(bool condition) { ok_ = ok_ && condition; }

  std::string_view rest_;
  CLabelFormat& format_;
  bool ok_ = true;
};

}  // namespace

// `text` must not view a string of this object, as those are reset before it is read. Empty text
// is a valid format without items.
_eTypeResult CLabelFormat::GetFormat(std::string_view text) {
  *this = {};
  if (FormatParser(text, *this).Read()) return kResultOk;
  *this = {};
  return kResultBadLabelFormat;
}

}  // namespace zuv
