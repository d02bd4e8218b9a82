/*
 * Finds how many bytes to skip before a sentence, how many bytes the sentence takes, and of what
 * kind it is. The first two searches slide a window of six characters over the text and test the
 * classes of normalized characters, but count the bytes of the original ones. A mark such as "。"
 * ends a sentence without joining it and is left for the next skip. The skip therefore has to come
 * first: a text that begins with such a mark gets length 0. The kind is found separately, going
 * backwards over the raw bytes.
 */
#include "languages/chinese/mandarin_sentences.h"

#include <array>

#include "utilities/char_class.h"
#include "utilities/utf8.h"

namespace zuv::mandarin {
namespace {

// The classes that the sentence steps test, beyond those named in zuv/unicode.h.
constexpr uint32_t kClosingParenthesis = 0x10B;
constexpr uint32_t kClosingBracket = 0x10D;
constexpr uint32_t kClosingBrace = 0x10F;
constexpr uint32_t kClosingQuote = 0x1EE;  // U+201D
constexpr uint32_t kHanFirst = 0x212;      // ideographs, radicals and strokes
constexpr uint32_t kHanLast = 0x21B;

// Counts of characters after which a sentence ends anyway.
constexpr size_t kLongestRun = 255;

// A default record has size 0 and stands for what lies before the start or after the end. Its type
// 0 is outside the Han range, and is() rejects it by its size.
struct CharInfo {
  char32_t codePoint = 0;
  uint32_t size = 0;  // 0 at the end of the text
  uint32_t type = 0;

  bool is(char32_t c) const { return size != 0 && codePoint == c; }
  bool isHan() const { return type >= kHanFirst && type <= kHanLast; }
};

// The current character, the two before it and the three after it.
class Window {
 public:
  explicit Window(std::string_view text) : text_(text) {
    // The two places before the current character stay empty at the start. Because three
    // characters are read ahead, bad bytes there fail the search before it reaches them; those
    // further on go unnoticed.
    for (size_t i = kCurrent; i < records_.size() && ok_; ++i) records_[i] = Decode();
  }

  bool ok() const { return ok_; }
  const CharInfo& operator[](int offset) const { return records_[kCurrent + offset]; }

  void Shift() {
    std::copy(records_.begin() + 1, records_.end(), records_.begin());
    records_.back() = Decode();
  }

 private:
  static constexpr int kCurrent = 2;

  CharInfo Decode() {
    // A NUL byte ends the text like its real end. next_ then stays put, so further shifts only
    // bring in empty records.
    if (next_ >= text_.size() || text_[next_] == '\0') return {};
    const Utf8Char c = DecodeUtf8(text_, next_);
    if (!c) {
      ok_ = false;
      return {};
    }
    next_ += c.size;
    const ClassifiedChar plain = NormalizeChar(c.codePoint);
    return {plain.codePoint, c.size, static_cast<uint32_t>(plain.type)};
  }

  std::string_view text_;
  size_t next_ = 0;
  bool ok_ = true;
  std::array<CharInfo, 6> records_{};
};

bool IsDot(const CharInfo& c) { return c.size != 0 && c.type == kUnicodeDot; }

bool StartsNoSentence(const Window& w) {
  switch (w[0].type) {
    case kUnicodeSpace:
    case kUnicodeIdeographicFullStop:
    case kUnicodeDanda:
    case kUnicodeExclamationMark:
    case kUnicodeQuestionMark:
    case kUnicodeComma:
    case kUnicodeControl:
    case kUnicodeControlC1:
    case kUnicodeEllipsis:
      return true;
    case kUnicodeDot:
      // The dot has to be the first, middle or last of three in a row. In "..." the later dots are
      // recognised by those already passed, which is why the window keeps two characters behind;
      // ".." starts a sentence.
      return (IsDot(w[1]) && IsDot(w[2])) || (IsDot(w[-1]) && IsDot(w[1])) ||
             (IsDot(w[-2]) && IsDot(w[-1]));
    default:
      return false;
  }
}

bool OpensAfterMark(const CharInfo& next) {
  switch (next.type) {
    case kUnicodeSpace:
    case kUnicodeQuotationMark:
    case kUnicodeApostrophe:
    case kUnicodeComma:
    case kClosingParenthesis:
    case kClosingBracket:
    case kClosingBrace:
    case kClosingQuote:
      return true;
    default:
      return next.isHan();
  }
}

// end closes the sentence at this character; before also leaves the character out of it.
struct Ending {
  bool end = false;
  bool before = false;
};

// A full stop ends the sentence after a digit (not inside a number), Hangul or an apostrophe, when
// a blank, a quote, a bracket, a tab or a Han character follows; after ")" before a blank or tab.
Ending CheckDot(const Window& w) {
  const CharInfo &p = w[-1], &n = w[1];
  // Three dots end the sentence before the first of them. With just two, neither ends it: the
  // second one's predecessor is a dot, which is none of the classes accepted below.
  if (IsDot(n)) return IsDot(w[2]) ? Ending{true, true} : Ending{};
  const bool blank = n.type == kUnicodeSpace || n.is('\t');
  if (p.type == kClosingParenthesis) return {blank, false};
  const bool opens = blank || n.type == kUnicodeQuotationMark || n.type == kUnicodeApostrophe ||
                     n.type == kClosingParenthesis || n.type == kClosingBracket ||
                     n.type == kClosingBrace || n.type == kClosingQuote || n.isHan();
  if (!opens || p.size == 0) return {};
  // In "3.14" the digit after the dot already fails the test of what follows. In "3. 14" the blank
  // passes it, and the digit after the blank keeps the number whole.
  const bool ends = p.type == kUnicodeHangulSyllable || p.type == kUnicodeApostrophe ||
                    (p.type == kUnicodeDigit && w[2].type != kUnicodeDigit);
  return {ends, false};
}

}  // namespace

_eTypeResult FindSentenceBegin(std::string_view text, size_t& skipped) {
  skipped = 0;
  Window w(text);
  while (w.ok() && w[0].size != 0 && StartsNoSentence(w)) {
    skipped += w[0].size;
    w.Shift();
  }
  return w.ok() ? kResultOk : kResultInvalidUtf8;
}

_eTypeResult FindSentenceEnd(std::string_view text, size_t& length) {
  Window w(text);
  size_t others = 0, spaces = 0, tabs = 0, offset = 0;
  for (; w.ok() && w[0].size != 0; w.Shift()) {
    const CharInfo& c = w[0];
    Ending ending;
    switch (c.type) {
      case kUnicodeIdeographicFullStop:
      case kUnicodeEllipsis:
        ending = {true, true};
        break;
      case kUnicodeDanda:
        ending.end = true;
        break;
      case kUnicodeSpace:
        // A run of blanks counts once, as does a run of tabs. Past the limit the sentence ends at
        // the next blank or tab, so that a long text is cut between words where it can be.
        if (!w[-1].is(' ')) ++spaces;
        ending.end = tabs + others + spaces > kLongestRun;
        break;
      case kUnicodeControl:
      case kUnicodeControlC1:
        // Controls other than a tab, such as a line feed, end the sentence at once and belong to
        // it.
        if (!c.is('\t') || tabs + others + spaces > kLongestRun) {
          ending.end = true;
        } else if (!w[-1].is('\t')) {
          ++tabs;
        }
        break;
      case kUnicodeExclamationMark:
      case kUnicodeQuestionMark:
        // Both widths have the same class here, so the three bytes of the full-width form tell it
        // apart. That form needs nothing particular after it.
        ending.end = c.size == 3 || OpensAfterMark(w[1]);
        break;
      case kUnicodeInvertedExclamationMark:
      case kUnicodeInvertedQuestionMark:
        // Opens a new sentence if this one already has content: "Hola ¿" ends after the blank,
        // with length 5. At the start of a sentence it is passed over.
        ending = {others > 0, others > 0};
        break;
      case kUnicodeDot:
        ending = CheckDot(w);
        break;
      default:
        ++others;
    }
    if (others > kLongestRun) ending.end = true;
    // Tested before the size is added, so that the mark stays outside the length.
    if (ending.before) break;
    offset += c.size;
    if (ending.end) break;
  }
  // On failure length keeps the value it had.
  if (!w.ok()) return kResultInvalidUtf8;
  length = offset;
  return kResultOk;
}

void FindSentenceType(std::string_view sentence, _eTypeSentence& type) {
  struct Mark {
    std::string_view bytes;
    _eTypeSentence type;
    bool stops;  // "." goes on looking for an earlier "?" or "!"
  };
  // Looked for by their last byte; a byte that only looks like one skips the whole width, so
  // that "?Ђ" (whose last byte is that of "。") does not ask.
  static constexpr Mark kMarks[] = {
      {"?", _eTypeSentence::Question, true},         {"!", _eTypeSentence::Exclamation, true},
      {".", _eTypeSentence::Statement, false},       {"\u3002", _eTypeSentence::Statement, true},
      {"\uFF01", _eTypeSentence::Exclamation, true}, {"\uFF1F", _eTypeSentence::Question, true},
      {"\u00A1", _eTypeSentence::Exclamation, true}, {"\u00BF", _eTypeSentence::Question, true},
  };
  for (auto i = static_cast<std::ptrdiff_t>(sentence.size()) - 1; i >= 0;) {
    const Mark* mark = nullptr;
    // The eight last bytes all differ, so at most one mark matches.
    for (const Mark& candidate : kMarks) {
      if (sentence[i] == candidate.bytes.back()) mark = &candidate;
    }
    if (!mark) {
      --i;
      continue;
    }
    const auto width = static_cast<std::ptrdiff_t>(mark->bytes.size());
    // The first test keeps the start of substr from going below zero when the mark would be longer
    // than what is left.
    if (i + 1 < width || sentence.substr(i + 1 - width, width) != mark->bytes) {
      i -= width;
      continue;
    }
    // A "." sets the type only for the time being: in "好吗?..." each dot sets Statement, then the
    // "?" replaces it and stops the search.
    type = mark->type;
    if (mark->stops) return;
    i -= width;
  }
}

}  // namespace zuv::mandarin
