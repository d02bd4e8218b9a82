/*
 * Turns one marked run of full-width text into its Chinese reading, two bytes to a character.
 * ReadRun steps an automaton over the run with Next; if the run ends, ReadWhole picks a reader by
 * the last state, and if a character cannot be taken, ReadBeforeDeadEnd tries to read the part
 * before it. Where that part has no reading of its own, ReadFallback goes over the run again from
 * its start. The result says how many bytes it stands for, and the caller passes the rest in again
 * as a new run. The readers are free functions that share no state.
 */
#include "chinese/number_reader.h"

#include <optional>
#include <vector>

#include "chinese/gb_text.h"

namespace zuv::chinese {
namespace {

// Ten digits reach up to place 9, 十亿, which PlaceUnit can still name; ReadCardinal reads anything
// longer digit by digit.
constexpr size_t kLongestCardinal = 10;  // digits
constexpr int kGroupPlaces = 4;
// Lies outside the state values, so it is never taken for a state; ReadRun keeps the state that it
// had before the dead end.
constexpr int kDeadEnd = -1;

// The run automaton's states that the readers tell apart.
enum State : int {
  kStart = 0,
  kNumber = 1,
  kLongNumber = 2,
  kNumberNoColon = 3,
  kHourColon = 4,
  kClockMinute = 5,
  kClock = 6,
  kColonPair = 7,
  kMorningA = 8,
  kMorningDot = 9,
  kMorning = 10,
  kMorningEnd = 11,
  kAfternoonP = 12,
  kAfternoonDot = 13,
  kAfternoon = 14,
  kAfternoonEnd = 15,
  kDecimalPoint = 16,
  kDecimal = 17,
  kPercent = 18,
  kPerMille = 19,
  kFractionSlash = 20,
  kFraction = 21,
  kEraA = 23,
  kEraADot = 24,
  kAnnoDomini = 25,
  kAnnoDominiEnd = 26,
  kEraB = 27,
  kEraBDot = 28,
  kBeforeChrist = 29,
  kBeforeChristEnd = 30,
  kSymbol = 31,
  kLetters = 32,
  kDate = 33,
  kDottedParts = 34,
  kSecondsColon = 35,
  kSecondsDigit = 36,
  kSeconds = 37,
  kUnderscore = 38,
};

using Character = std::string_view;

bool IsDigit(Character c) { return IsFullWidthDigit(c, 0); }
bool IsLetter(Character c) { return IsFullWidthLetter(c, 0); }
// Takes either case, as 0x20 is the distance from an ASCII capital to its small letter: 'M'
// matches both "Ｍ" and "ｍ". The era letters in AfterNumber are compared directly, so there only
// capitals count.
bool IsLetter(Character c, char upper) {
  return c == FullWidth(upper) || c == FullWidth(static_cast<char>(upper + 0x20));
}
bool IsPoint(Character c) { return c == kGbFullStopWide || c == kGbMiddleDot; }
// The automaton's own sign for per mille is "⒍"; "‰" is taken as well, since reading "5‰" as a
// plain "五" and leaving the sign unspoken would change what the text says.
bool IsPerMille(Character c) { return c == kGbPerMilleSign || c == kGbPerMille; }

// Steps by whole characters, so that the second byte of one character and the first byte of the
// next can never pass for a match.
bool IsIn(std::string_view list, Character c) {
  for (size_t at = 0; at + 1 < list.size(); at += 2) {
    if (list.substr(at, 2) == c) return true;
  }
  return false;
}

// States 1 to 3: a number, and what may follow its digits.
int AfterNumber(int state, Character c) {
  if (IsPoint(c)) return kDecimalPoint;
  if (c == kGbColon && state != kNumberNoColon) return kHourColon;
  if (c == kGbSlash) return kFractionSlash;
  if (c == kGbPercent) return kPercent;
  if (IsPerMille(c)) return kPerMille;
  if (c == FullWidth('A')) return kEraA;
  if (c == FullWidth('B')) return kEraB;
  // Of the states handled here only kLongNumber takes "＿", so "１２＿" goes on as one form, while
  // "５＿" is cut after the 5.
  if (IsDigit(c)) return kLongNumber;
  if (c == kGbUnderscore && state == kLongNumber) return kUnderscore;
  return kDeadEnd;
}

// Shared by the states after two minute digits and after two second digits. One more digit means
// that this is no clock time, so "１２：３４５" becomes a colon pair.
int AfterClock(Character c) {
  if (IsDigit(c)) return kColonPair;
  if (IsLetter(c, 'A')) return kMorningA;
  if (IsLetter(c, 'P')) return kAfternoonP;
  return kDeadEnd;
}

// The result depends on the state and the character alone. A new state also needs a case in
// ReadWhole and in ReadBeforeDeadEnd: without one, a run that ends in it comes out as written, and
// a run cut in it goes to ReadFallback.
int Next(int state, Character c) {
  const bool digit = IsDigit(c);
  const bool dot = c == kGbFullStopWide;
  switch (state) {
    case kStart:
      if (digit) return kNumber;
      if (IsIn(kGbRunSymbols, c)) return kSymbol;
      return IsLetter(c) ? kLetters : kDeadEnd;
    case kNumber:
    case kLongNumber:
    case kNumberNoColon:
      return AfterNumber(state, c);
    case kHourColon:
      return digit ? kClockMinute : kDeadEnd;
    case kClockMinute:
      return digit ? kClock : kDeadEnd;
    case kClock:
      return c == kGbColon ? kSecondsColon : AfterClock(c);
    case kColonPair:
      return digit ? kColonPair : kDeadEnd;
    case kMorningA:
      return dot ? kMorningDot : IsLetter(c, 'M') ? kMorning : kDeadEnd;
    case kMorningDot:
      return IsLetter(c, 'M') ? kMorning : kDeadEnd;
    case kMorning:
      return dot ? kMorningEnd : kDeadEnd;
    case kAfternoonP:
      return dot ? kAfternoonDot : IsLetter(c, 'M') ? kAfternoon : kDeadEnd;
    case kAfternoonDot:
      return IsLetter(c, 'M') ? kAfternoon : kDeadEnd;
    case kAfternoon:
      return dot ? kAfternoonEnd : kDeadEnd;
    case kDecimalPoint:
      return digit ? kDecimal : kDeadEnd;
    case kDecimal:
      if (c == kGbPercent) return kPercent;
      if (IsPerMille(c)) return kPerMille;
      if (digit) return kDecimal;
      // A second full stop turns a decimal into dotted parts. There is no state for a third, so
      // "１．２．３．４" meets a dead end there and ReadFallback reads it as 一点二点三点四.
      if (dot) return kDottedParts;
      return c == kGbUnderscore ? kUnderscore : kDeadEnd;
    case kFractionSlash:
      return digit ? kFraction : kDeadEnd;
    case kFraction:
      // One slash makes a fraction and a second one makes a date, so "５／６" and "２０１４／５／６" part
      // only here.
      return digit ? kFraction : c == kGbSlash ? kDate : kDeadEnd;
    case kEraA:
      return dot ? kEraADot : c == FullWidth('C') ? kAnnoDomini : kDeadEnd;
    case kEraADot:
      return c == FullWidth('C') ? kAnnoDomini : kDeadEnd;
    case kAnnoDomini:
      return dot ? kAnnoDominiEnd : kDeadEnd;
    case kEraB:
      return dot ? kEraBDot : c == FullWidth('C') ? kBeforeChrist : kDeadEnd;
    case kEraBDot:
      return c == FullWidth('C') ? kBeforeChrist : kDeadEnd;
    case kBeforeChrist:
      return dot ? kBeforeChristEnd : kDeadEnd;
    case kLetters:
      return IsLetter(c) ? kLetters : kDeadEnd;
    case kDate:
    case kDottedParts:
      return digit ? state : kDeadEnd;
    case kSecondsColon:
      return digit ? kSecondsDigit : kDeadEnd;
    case kSecondsDigit:
      return digit ? kSeconds : kDeadEnd;
    case kSeconds:
      return AfterClock(c);
    // The finished forms, such as a percentage or a single symbol, take nothing more: "５０％３" is
    // cut after the sign and the 3 starts a run of its own.
    default:
      return kDeadEnd;
  }
}

// The pieces are views, so the text must outlive them. Its length must be even, or the last piece
// is half a character.
std::vector<Character> Characters(std::string_view text) {
  std::vector<Character> characters;
  for (size_t at = 0; at < text.size(); at += 2) characters.push_back(text.substr(at, 2));
  return characters;
}

std::string DigitsOf(std::string_view text) {
  std::string digits;
  for (const Character c : Characters(text)) {
    if (IsDigit(c)) digits += c;
  }
  return digits;
}

// Characters that are not digits drop out, so callers may pass a run with its points, signs or
// letters still in it.
std::string ReadDigitsWith(std::string_view text, std::string_view table) {
  std::string reading;
  for (const Character c : Characters(text)) {
    if (IsDigit(c)) reading += DigitReading(table, DigitValue(c, 0));
  }
  return reading;
}

// The unit of a place: 十 百 千 and, at the start of a group, 万 or 亿. Within a group, only its
// first non-zero digit from the right carries the group's 万 or 亿 ("十万", but "十" in 一十二万).
std::string PlaceUnit(int place, bool firstOfGroup) {
  static constexpr std::string_view kInGroup[] = {"", kGbTen, kGbHundred, kGbThousand};
  const std::string_view group = place >= 2 * kGroupPlaces ? kGbHundredMillion
                                 : place >= kGroupPlaces   ? kGbTenThousand
                                                           : std::string_view{};
  // `place` counts from 0 at the right, and every fourth place has the group's unit alone: place 4
  // gives 万. At place 5, 100000 needs 十万 because its place 4 is zero, while 120000 has its 万 from
  // the 2 already and needs only 十.
  if (place % kGroupPlaces == 0) return std::string(group);
  std::string unit(kInGroup[place % kGroupPlaces]);
  if (firstOfGroup) unit += group;
  return unit;
}

// Gives the whole text when the mark does not occur.
std::string Before(std::string_view text, std::string_view mark) {
  for (size_t at = 0; at + 1 < text.size(); at += 2) {
    if (text.substr(at, 2) == mark) return std::string(text.substr(0, at));
  }
  return std::string(text);
}

// The pieces of a text cut at every `mark`.
std::vector<std::string_view> Parts(std::string_view text, std::string_view mark) {
  std::vector<std::string_view> parts;
  size_t begin = 0;
  for (size_t at = 0; at + 1 < text.size(); at += 2) {
    if (text.substr(at, 2) == mark) {
      parts.push_back(text.substr(begin, at - begin));
      begin = at + 2;
    }
  }
  // The last piece is added even when it is empty, so the result always has a parts[0], and "１２："
  // gives two parts of which the second is empty.
  parts.push_back(text.substr(begin));
  return parts;
}

// Expects digits only and does not check for overflow, so the caller must bound the length first.
int ValueOf(std::string_view digits) {
  int value = 0;
  for (const Character c : Characters(digits)) value = 10 * value + DigitValue(c, 0);
  return value;
}

// 10：30 with "上午" or "下午" before it.
std::string ReadHalfDay(std::string_view run, std::string_view halfDay) {
  const auto parts = Parts(run, kGbColon);
  // The first four bytes after the colon are the two minute digits; the cut leaves out the letters
  // and dots of the half-day mark.
  return std::string(halfDay) + ReadCardinal(parts[0]) + std::string(kGbHour) +
         ReadCardinal(parts.size() > 1 ? parts[1].substr(0, 4) : "") + std::string(kGbMinute);
}

std::string ReadFraction(std::string_view run) {
  const auto parts = Parts(run, kGbSlash);
  // The part after the slash is spoken first, as Chinese names the denominator before the
  // numerator.
  return ReadCardinal(parts.size() > 1 ? parts[1] : "") + std::string(kGbFractionOf) +
         ReadCardinal(parts[0]);
}

std::string ReadPerMille(std::string_view run) {
  std::string number;
  for (const Character c : Characters(run)) {
    if (IsPerMille(c)) break;
    number += c;
  }
  // At this point the number holds digits and perhaps a point, so a difference in length shows
  // that there is a point.
  const bool point = DigitsOf(number).size() != number.size();
  return std::string(kGbPerMilleOf) + (point ? ReadDecimal(number, "") : ReadCardinal(number));
}

// The digits of the year, one by one, after 公元 or 公元前.
std::string ReadEra(std::string_view run, std::string_view era) {
  // ReadDigits passes over the era letters and their dots, so the run need not be trimmed first.
  return std::string(era) + ReadDigits(run) + std::string(kGbYear);
}

std::string ReadDate(std::string_view year, std::string_view month, std::string_view day) {
  // A year of four or more digits is read digit by digit and a shorter one as a number: 2014 gives
  // 二零一四, 14 gives 十四.
  const std::string yearReading =
      DigitsOf(year).size() >= 4 ? ReadDigits(year) : ReadCardinal(year);
  return yearReading + std::string(kGbYear) + ReadCardinal(month) + std::string(kGbMonth) +
         ReadCardinal(day) + std::string(kGbDay);
}

std::string ReadSlashDate(std::string_view run) {
  const auto parts = Parts(run, kGbSlash);
  return ReadDate(parts[0], parts.size() > 1 ? parts[1] : "", parts.size() > 2 ? parts[2] : "");
}

// 2014．5．6 as a date when it can be one, else 1．2．3 as 一点二点三.
std::string ReadDottedParts(std::string_view run) {
  const auto parts = Parts(run, kGbFullStopWide);
  const auto inRange = [](std::string_view part, size_t most, int low, int high) {
    const size_t digits = part.size() / 2;
    // The length is tested before ValueOf runs, which keeps the value within an int however many
    // digits the part has.
    return digits >= 1 && digits <= most && ValueOf(part) >= low && ValueOf(part) <= high;
  };
  // All three parts must be in range, or the text is no date: 2014．5．6 gives 二零一四年五月六日, but
  // 2014．13．6 fails on the month and gives 二零一四点一三点六.
  if (parts.size() == 3 && parts[0].size() == 8 && inRange(parts[0], 4, 1000, 9999) &&
      inRange(parts[1], 2, 1, 12) && inRange(parts[2], 2, 1, 31)) {
    return ReadDigits(parts[0]) + std::string(kGbYear) + ReadCardinal(parts[1]) +
           std::string(kGbMonth) + ReadCardinal(parts[2]) + std::string(kGbDay);
  }
  std::string reading;
  for (const std::string_view part : parts) {
    if (!reading.empty()) reading += kGbPoint;
    reading += ReadDigits(part);
  }
  return reading;
}

// The word for a symbol: 加 for "＋"; "／" only as a whole run, "．" only when cut after it.
std::string SymbolWord(Character c, bool wholeRun) {
  // The table is a list of entries with one space between them, each a two-byte symbol with its
  // word straight after it. The last entry has no space behind it, hence the bound by the table's
  // size.
  const std::string_view words = kGbSymbolWords;
  for (size_t at = 0; at < words.size();) {
    const size_t end = std::min(words.find(' ', at), words.size());
    if (words.substr(at, 2) == c) return std::string(words.substr(at + 2, end - at - 2));
    at = end + 1;
  }
  if (wholeRun && c == kGbSlash) return std::string(kGbEach);
  if (!wholeRun && c == kGbFullStopWide) return std::string(kGbPoint);
  return std::string(c);
}

// Read again when no form fits: digits one by one, points and signs as words; a letter stops it.
RunReading ReadFallback(std::string_view run) {
  std::string reading;
  const auto characters = Characters(run);
  size_t at = 0;
  for (; at < characters.size(); ++at) {
    const Character c = characters[at];
    // The letter is left for the next run: "１２：５Ａ" is read up to the 5 and consumes 8 bytes.
    if (IsLetter(c)) break;
    if (IsDigit(c)) {
      reading += DigitReading(kGbDigits, DigitValue(c, 0));
    } else if (c == kGbFullStopWide) {
      reading += kGbPoint;
    } else if (IsIn(kGbFallbackSymbols, c)) {
      reading += SymbolWord(c, false);
    } else if (characters.size() == 1) {
      // A lone character without a word stands for itself; in a longer run such a character is
      // passed over.
      reading += c;
    }
  }
  // At least one character is consumed even when the first is a letter. With 0 bytes consumed,
  // ReadRuns would open the same run again without end.
  const size_t stop = std::max<size_t>(at, 1) * 2;
  if (reading.empty()) return {std::string(run.substr(0, stop)), stop};
  return {reading, stop};
}

// The reading of a run that the automaton took whole, ending in `state`.
std::optional<std::string> ReadWhole(int state, std::string_view run, std::string_view context) {
  switch (state) {
    case kNumber:
    case kLongNumber:
    case kNumberNoColon:
    case kHourColon:
    case kDecimalPoint:
      // A colon or point that ends the run needs no trimming, since the digit readers skip it:
      // "１２：" is read like "１２".
      return ReadNumberInContext(run, context);
    case kSecondsColon:  // a clock time with a "：" too many
      // The last colon must go, or ReadClockTime would see a third, empty part and add the word
      // for seconds with no number before it.
      return ReadClockTime(run.substr(0, run.size() - 2));
    case kClockMinute:
    case kClock:
    case kSecondsDigit:
    case kSeconds:
      return ReadClockTime(run);
    case kColonPair:
      return ReadColonPair(run);
    case kMorning:
    case kMorningEnd:
      return ReadHalfDay(run, kGbMorning);
    case kAfternoon:
    case kAfternoonEnd:
      return ReadHalfDay(run, kGbAfternoon);
    case kDecimal:
      return ReadDecimal(run, context);
    case kPercent:
      return ReadPercent(run);
    case kPerMille:
      return ReadPerMille(run);
    case kFraction:
      return ReadFraction(run);
    case kAnnoDomini:
    case kAnnoDominiEnd:
      return ReadEra(run, kGbAnnoDomini);
    case kBeforeChrist:
    case kBeforeChristEnd:
      return ReadEra(run, kGbBeforeChrist);
    case kSymbol:
      return SymbolWord(run, true);
    case kDate:
      return ReadSlashDate(run);
    case kDottedParts:
      return ReadDottedParts(run);
    // A number whose sign nothing follows ("５／", "１２＿") is still read, without the sign:
    // left as it stands, its digits would have no reading and go unspoken.
    case kFractionSlash:
      return ReadNumberInContext(run.substr(0, run.size() - kGbSlash.size()), context);
    case kUnderscore:
      return ReadDigits(run);
    default:
      // Letters have no reading here; ReadRun then returns them as written.
      return std::nullopt;
  }
}

// The reading of the part of a run before a character that the automaton cannot take. A number
// keeps the run's context: 「信用卡号1234。」 reads its digits with 幺 as it does without the stop.
std::optional<RunReading> ReadBeforeDeadEnd(int state, std::string_view run, size_t cut,
                                            std::string_view context) {
  const std::string_view part = run.substr(0, cut);
  switch (state) {
    case kNumber:
    case kLongNumber:
    case kNumberNoColon:
      return RunReading{ReadNumberInContext(part, context), cut};
    case kClock:
      return RunReading{ReadClockTime(part), cut};
    case kColonPair:
      return RunReading{ReadColonPair(part), cut};
    case kMorningA:
    case kAfternoonP:
      // The letter turned out not to begin a half-day mark, so it goes back to the next run: in
      // "１０：３０Ａｂ" the cut is at 12 bytes and 10 are consumed.
      return RunReading{ReadClockTime(part.substr(0, cut - 2)), cut - 2};
    case kDecimal:
      // The context belongs to the end of the whole run, not to this cut, so the rule for 元 must
      // not apply here.
      return RunReading{ReadDecimal(part, ""), cut};
    case kPercent:
      return RunReading{ReadPercent(part), cut};
    // Like a percentage: "5‰。" is 千分之五, not a bare 五 before an unspoken sign.
    case kPerMille:
      return RunReading{ReadPerMille(part), cut};
    case kSymbol:
      // The state for a symbol has no way on, so the part is one character.
      return RunReading{SymbolWord(part.substr(0, 2), false), 2};
    case kLetters:
      // A dash after letters is consumed with them but not spoken. If it were left, "Ａ－５度" would
      // go on with a run "－５" before 度, which the normaliser reads as a temperature below zero.
      return RunReading{std::string(part), run.substr(cut, 2) == kGbMinus ? cut + 2 : cut};
    case kUnderscore:
      return RunReading{ReadDigits(part), cut};
    default:
      // The other states are forms broken off halfway, such as an hour with its colon;
      // ReadFallback takes the run from its start.
      return std::nullopt;
  }
}

}  // namespace

std::string ReadDigits(std::string_view text) { return ReadDigitsWith(text, kGbDigits); }

std::string ReadTelephoneDigits(std::string_view text) {
  return ReadDigitsWith(text, kGbTelephoneDigits);
}

std::string ReadCardinal(std::string_view text) {
  // The pieces in `values` are views into this string, so it has to stay alive to the end of the
  // method.
  const std::string digits = DigitsOf(text);
  const auto values = Characters(digits);
  const size_t count = values.size();
  if (count > kLongestCardinal) return ReadDigits(digits);
  if (count == 0) return {};
  const int last = DigitValue(values.back(), 0);
  if (count == 1 && last == 0) return std::string(kGbZero);
  std::string reading = last ? std::string(DigitReading(kGbDigits, last)) : std::string();
  // True while another zero must stay silent: at the right end of the number, and after a zero
  // that has been dealt with.
  bool afterZero = last == 0;
  bool groupHasDigit = false;
  // Builds the reading from right to left, the last digit being done already. For 10050 the 5
  // gives 五十, the zero beside it 零五十, the next zero nothing, and the 1 at place 4 一万零五十.
  for (size_t i = count - 1; i-- > 0;) {
    const int place = static_cast<int>(count - 1 - i);
    if (place % kGroupPlaces == 0) groupHasDigit = false;
    const int digit = DigitValue(values[i], 0);
    if (digit == 0) {
      if (place % kGroupPlaces == 0) {
        // A zero at the start of a group adds no 零 and keeps the zeros to its left silent up to
        // the next other digit.
        afterZero = true;
      } else if (!afterZero && i != 0) {
        // One 零 stands for a whole stretch of zeros. A leading zero adds none, so 05 gives 五,
        // while 007 gets its 零 from the middle digit.
        reading.insert(0, kGbZero);
        afterZero = true;
      }
      continue;
    }
    // 10 to 19 are 十 and the units, and so are 十万 and 十亿.
    const bool tensLead = digit == 1 && i == 0 && (count == 2 || count == 6 || count == 10);
    std::string piece = tensLead ? std::string() : std::string(DigitReading(kGbDigits, digit));
    piece += PlaceUnit(place, !groupHasDigit);
    reading.insert(0, piece);
    groupHasDigit = true;
    afterZero = false;
  }
  return reading;
}

std::string ReadNumberInContext(std::string_view digits, std::string_view context) {
  // The order of the tests matters: a credit card number comes before everything else, and the
  // date units come before the test for a leading 0, so that "０５" before 月 is 五 and not 零五.
  if (context == kGbCreditCard) return ReadTelephoneDigits(digits);
  if (context == kGbYear || context == kGbDay || context == kGbMonth) return ReadCardinal(digits);
  if (context == kGbDoor || digits.substr(0, 2) == FullWidth('0')) return ReadDigits(digits);
  return ReadCardinal(digits);
}

std::string ReadDecimal(std::string_view number, std::string_view context) {
  std::vector<std::string_view> parts = Parts(number, kGbFullStopWide);
  if (parts.size() == 1) parts = Parts(number, kGbMiddleDot);
  const std::string whole = ReadCardinal(parts[0]);
  // Everything after the first point, whichever of the two points it is, since both take two
  // bytes.
  const std::string_view fraction = parts.size() > 1 ? number.substr(parts[0].size() + 2) : "";
  // Only a fraction of exactly two zeros is left out before 元: 3．0 still gives 三点零.
  if (context == kGbYuan && fraction == std::string(FullWidth('0')) + std::string(FullWidth('0'))) {
    return whole;
  }
  return whole + std::string(kGbPoint) + ReadDigits(fraction);
}

std::string ReadPercent(std::string_view run) {
  const std::string number = Before(run, kGbPercent);
  const bool point = DigitsOf(number).size() != number.size();
  // Without a point the usual rule for a leading 0 holds, so "０５％" is read with 零五.
  return std::string(kGbPercentOf) +
         (point ? ReadDecimal(number, "") : ReadNumberInContext(number, ""));
}

std::string ReadColonPair(std::string_view run) {
  const auto parts = Parts(run, kGbColon);
  // The colon itself is not spoken: "１２：３４５" gives 十二三百四十五.
  return ReadCardinal(parts[0]) + ReadCardinal(parts.size() > 1 ? parts[1] : "");
}

std::string ReadClockTime(std::string_view run) {
  const auto parts = Parts(run, kGbColon);
  // ReadCardinal gives nothing for "００", so a double zero is caught by hand: as an hour it is 零,
  // and as minutes or seconds it is left out together with its unit. 00：00 gives 零点.
  const std::string doubleZero = std::string(FullWidth('0')) + std::string(FullWidth('0'));
  std::string reading = parts[0] == doubleZero ? std::string(kGbZero) : ReadCardinal(parts[0]);
  reading += kGbHour;
  if (parts.size() > 1 && parts[1].substr(0, 4) != doubleZero) {
    reading += ReadCardinal(parts[1].substr(0, 4)) + std::string(kGbMinute);
  }
  if (parts.size() > 2 && parts[2].substr(0, 4) != doubleZero) {
    reading += ReadCardinal(parts[2].substr(0, 4)) + std::string(kGbSecond);
  }
  return reading;
}

RunReading ReadRun(std::string_view run, std::string_view context) {
  // An odd last byte is half a character and is dropped, so the steps of two below stay inside the
  // run. A run of a single byte becomes empty and consumes nothing.
  run = run.substr(0, run.size() & ~size_t{1});
  if (run.empty()) return {};
  int state = kStart;
  size_t at = 0;
  for (; at < run.size(); at += 2) {
    const int next = Next(state, run.substr(at, 2));
    if (next == kDeadEnd) break;
    state = next;
  }
  if (at == run.size()) {
    if (auto reading = ReadWhole(state, run, context)) return {std::move(*reading), run.size()};
    return {std::string(run), run.size()};
  }
  // At 0 not even the first character was taken, so there is no part to read and the fallback
  // decides.
  if (at > 0) {
    if (auto reading = ReadBeforeDeadEnd(state, run, at, context)) return std::move(*reading);
  }
  return ReadFallback(run);
}

}  // namespace zuv::chinese
