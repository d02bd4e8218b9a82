/*
 * Finds where a sentence begins and ends and of what type it is, working on classified characters
 * seen through a small window that slides over UTF-8 text. EndFinder gives a verdict on each
 * character, asks the language about doubtful spaces and dots, and counts towards the limits as it
 * goes. All lengths are in bytes of the original text. FindSentenceBegin should run first: some
 * marks end a sentence before themselves, so a text that starts with one would give a length of 0.
 */
#include "frontend/pipeline/sentence_rules.h"

#include <algorithm>
#include <optional>

#include "frontend/markup/token_types.h"
#include "utilities/char_class.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

using Character = SentenceWindow::Character;

bool IsDot(const Character& c) { return c.type == T_DOT; }

bool IsClosingMark(const Character& c) {
  return c.type == T_DOUBLEQUOTATION_MARK || c.type == T_DOUBLEQUOTATION_MARK_RIGHT ||
         c.type == T_APOSTROPHE || c.type == T_ROUND_BRACKET_RIGHT || c.type == T_BRACKET_RIGHT ||
         c.type == T_BRACE_RIGHT;
}

// What an abbreviation may end with.
bool EndsLatinWord(const Character& c) {
  return c.isLatinLetter() || c.type == T_PERCENT || c.type == T_DEGREE ||
         c.type == T_DOUBLEQUOTATION_MARK || c.type == T_DOUBLEQUOTATION_MARK_LEFT ||
         c.type == T_DOUBLEQUOTATION_MARK_RIGHT;
}

bool CannotBeginSentence(const SentenceWindow& at) {
  switch (at[0].type) {
    case T_WHITESPACE:
    case T_FULL_STOP:
    case T_DEVANAGARI_VBAR:
    case T_EXCLAMATION_MARK:
    case T_QUESTION_MARK:
    case T_COMMA:
    case kUnicodeControl:
    case kUnicodeControlC1:
    case kUnicodeEllipsis:
      return true;
    case T_DOT:  // only as one of three or more: ".5" keeps its dot
      // The three cases are the first, middle and last dot of a run of three. Two dots alone match
      // none of them and can begin a sentence.
      return (IsDot(at[1]) && (IsDot(at[2]) || IsDot(at[-1]))) || (IsDot(at[-1]) && IsDot(at[-2]));
    default:
      return false;
  }
}

class EndFinder {
 public:
  EndFinder(std::string_view text, ILanguageDependent& language, const SentenceLimits& limits,
            Semicolon semicolon)
      : text_(text), at_(text), language_(language), limits_(limits), semicolon_(semicolon) {}

  _eTypeResult Find(size_t& length) {
    for (; at_.more(); at_.Advance()) {
      const Verdict verdict = Judge();
      if (verdict == Verdict::Ordinary && !CountOrdinary()) {
        // An overlong sentence is cut at its last comma, else between words, else anywhere.
        length = afterComma_.value_or(afterWord_.value_or(at_.offsetAfter()));
        return kResultOk;
      }
      if (verdict == Verdict::EndBefore || verdict == Verdict::EndAfter) {
        length = verdict == Verdict::EndBefore ? at_.offset() : at_.offsetAfter();
        return kResultOk;
      }
      if (verdict == Verdict::BetweenWords) {
        // Only the word's count starts again here; the count for the sentence runs on.
        charactersInWord_ = 0;
        afterWord_ = at_.offsetAfter();
      }
    }
    // Neither a mark nor a limit ended the sentence, so it takes all that the window has passed;
    // the result tells whether the text could be read.
    length = at_.offset();
    return at_.result();
  }

 private:
  enum class Verdict { Ordinary, BetweenWords, EndBefore, EndAfter };

  // A mark that does not end the sentence counts as a gap between words. In "3.14" the dot
  // restarts the count of characters in a word and becomes a place where an overlong sentence may
  // be cut.
  static Verdict EndAfterIf(bool ends) { return ends ? Verdict::EndAfter : Verdict::BetweenWords; }

  Verdict Judge() {
    switch (at_[0].type) {
      case kUnicodeEllipsis:
      case T_FULL_STOP:
        // The mark is left for the next search, where FindSentenceBegin skips it.
        return Verdict::EndBefore;
      case T_EXCLAMATION_MARK_INVERTED:
      case T_QUESTION_MARK_INVERTED:
        // These marks open a sentence, so they end one only if ordinary characters came before; at
        // the start of the text they belong to the sentence itself.
        return characters_ > 0 ? Verdict::EndBefore : Verdict::BetweenWords;
      case kUnicodeControl:
      case kUnicodeControlC1:
        // A control character such as a line feed ends the sentence at once, but a tab is treated
        // as a separator and ends it only at the word limit.
        return EndAfterIf(at_[0].codePoint != '\t' || !CountSeparator('\t'));
      case T_DEVANAGARI_VBAR:
        return Verdict::EndAfter;
      case T_WHITESPACE:
        // The count comes first so that each space is counted, whatever the language answers.
        return EndAfterIf(!CountSeparator(' ') || EndsAtSpace());
      case T_SEMICOLON:
        if (semicolon_ == Semicolon::Ordinary) return Verdict::Ordinary;
        [[fallthrough]];
      case T_EXCLAMATION_MARK:
      case T_QUESTION_MARK:
        // In a row of marks only the last one ends the sentence: in "What?! No" the "?" is
        // followed by "!" and goes on, and the "!" is followed by a blank and ends it.
        return EndAfterIf(at_[1].isBlank() || IsClosingMark(at_[1]) || at_[1].type == T_COMMA);
      case T_DOT:
        // Looking two characters ahead finds a run at its first dot, so the sentence stops before
        // the whole run.
        return IsDot(at_[1]) && IsDot(at_[2]) ? Verdict::EndBefore : EndAfterIf(EndsAtDot());
      default:
        return Verdict::Ordinary;
    }
  }

  bool EndsAtSpace() {
    return at_[-1].type == T_HANGUL &&
           language_.UtteranceBreak_WhetherToBreak_HANGUL_SPACE(text_, at_.offset());
  }

  bool EndsAtDot() {
    const Character& before = at_[-1];
    if (at_[1].type == T_FULL_STOP) return true;
    if (before.type == T_ROUND_BRACKET_RIGHT && at_[1].isBlank()) return true;
    // A dot inside a token, as in "3.14", does not end the sentence. From here on a blank or a
    // closing mark follows the dot.
    if (!at_[1].isBlank() && !IsClosingMark(at_[1])) return false;
    if (before.type == T_APOSTROPHE || before.type == T_HANGUL) return true;
    if (before.type == T_NUMBER) return at_[2].type != T_NUMBER;  // "3. 10. 2020" goes on
    // A dot after a Latin letter may belong to an abbreviation such as "Dr.", so the language
    // decides.
    return EndsLatinWord(before)
               ? language_.UtteranceBreak_WhetherToBreak_LATIN_DOT_SPACE(text_, at_.offset())
               : language_.UtteranceBreak_WhetherToBreak_DOT_SPACE(text_, at_.offset());
  }

  // These two give false when a limit is reached.
  bool CountSeparator(char32_t runOf) {
    // A run of the same separator counts once: two spaces between words add 1. With a limit of 128
    // words, the 128th separator ends the sentence.
    if (at_[-1].codePoint != runOf) ++separators_;
    return separators_ < limits_.words;
  }
  bool CountOrdinary() {
    if (at_[0].type == T_COMMA) afterComma_ = at_.offsetAfter();
    // With a limit of 512 the 512th ordinary character triggers the cut. Separators and marks
    // judged to lie between words are not counted here.
    return ++characters_ < limits_.characters && ++charactersInWord_ < limits_.charactersInWord;
  }

  std::string_view text_;
  SentenceWindow at_;
  ILanguageDependent& language_;
  const SentenceLimits& limits_;
  Semicolon semicolon_;
  uint32_t characters_ = 0;
  uint32_t charactersInWord_ = 0;
  uint32_t separators_ = 0;
  std::optional<size_t> afterComma_;
  std::optional<size_t> afterWord_;
};

struct TypeMark {
  std::string_view text;
  _eTypeSentence type;
};

// The last bytes of these marks all differ, so at most one mark can match the end of a sentence
// and their order does not matter.
constexpr TypeMark kTypeMarks[] = {
    {"?", _eTypeSentence::Question},    {"¿", _eTypeSentence::Question},
    {"？", _eTypeSentence::Question},   {"!", _eTypeSentence::Exclamation},
    {"¡", _eTypeSentence::Exclamation}, {"！", _eTypeSentence::Exclamation},
    {"。", _eTypeSentence::Statement},
};

}  // namespace

bool SentenceWindow::Character::isBlank() const {
  // The tab is tested by its code point because its type is that of a control character.
  return type == T_WHITESPACE || codePoint == '\t';
}

bool SentenceWindow::Character::isLatinLetter() const {
  // Relies on the order of the type constants: whatever lies from kUnicodeBasicLatin up to, but
  // not including, kUnicodeHan counts as a Latin letter.
  return type >= kUnicodeBasicLatin && type < kUnicodeHan;
}

SentenceWindow::SentenceWindow(std::string_view text) : unread_(text) {
  // One more shift than kAhead brings the first character to index 0 with the characters ahead of
  // it already loaded.
  for (int i = 0; i <= kAhead; ++i) Shift();
}

void SentenceWindow::Advance() {
  // Must come before the shift, which replaces the character whose end this is.
  offset_ = offsetAfter();
  Shift();
}

void SentenceWindow::Shift() {
  std::shift_left(characters_.begin(), characters_.end(), 1);
  characters_.back() = {};
  if (unread_.empty()) return;
  const Utf8Char decoded = DecodeUtf8(unread_);
  if (!decoded) {
    // The bad byte stays unread and its slot stays empty, so the characters before it can still
    // pass through the window and nothing after it is loaded.
    valid_ = false;
    return;
  }
  const ClassifiedChar plain = NormalizeChar(decoded.codePoint);
  // The size is that of the character as it stands in the text, not of its normalized form, so
  // that offsets stay true to the input.
  characters_.back() = {plain.codePoint, plain.type, decoded.size};
  unread_.remove_prefix(decoded.size);
}

_eTypeResult FindSentenceBegin(std::string_view text, size_t& skipped) {
  SentenceWindow at(text);
  while (at.more() && CannotBeginSentence(at)) at.Advance();
  skipped = at.offset();
  return at.result();
}

_eTypeResult FindSentenceEnd(std::string_view text, ILanguageDependent& language,
                             const SentenceLimits& limits, size_t& length, Semicolon semicolon) {
  return EndFinder(text, language, limits, semicolon).Find(length);
}

_eTypeSentence FindSentenceType(std::string_view sentence, Semicolon semicolon) {
  // The scan runs back over letters and plain dots as well, so the last listed mark anywhere in
  // the sentence decides: "Really? she said." is a question.
  while (!sentence.empty()) {
    if (semicolon == Semicolon::Asks && sentence.back() == ';') return _eTypeSentence::Question;
    // A character that ends in the same byte as a mark is taken to be as long as that mark.
    size_t step = 1;
    for (const TypeMark& mark : kTypeMarks) {
      if (sentence.back() != mark.text.back()) continue;
      if (sentence.ends_with(mark.text)) return mark.type;
      step = mark.text.size();
    }
    // The step can be longer than what is left at the front, and removing more than that is
    // undefined.
    sentence.remove_suffix(std::min(step, sentence.size()));
  }
  return _eTypeSentence::Statement;
}

}  // namespace zuv
