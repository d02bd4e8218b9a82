/*
 * Reads text one character ahead: current_ is always the next character, already normalised and
 * classified. Read picks a reader by the class of that character, and the reader calls Take until
 * a character of another kind turns up, which then starts the next token. Seek does all the
 * decoding and steps over bytes that do not decode. At the end of the text current_ has no class,
 * and this is what stops the loops.
 */
#include "frontend/text/token_scanner.h"

#include "frontend/text/letter_sets.h"
#include "frontend/text/symbol_names.h"
#include "utilities/hangul.h"
#include "utilities/letters.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

bool IsHangul(_eTypeUnicode type) {
  return type == kUnicodeHangulSyllable ||
         (type >= kUnicodeJamoInitial && type <= kUnicodeJamoFinal);
}

// The combining voicing marks are classed as hiragana, but serve katakana too.
bool ContinuesKatakana(ClassifiedChar c) {
  // A katakana letter followed by U+3099 therefore stays in one token instead of breaking off into
  // a hiragana run.
  return c.type == kUnicodeKatakana || c.codePoint == 0x3099 || c.codePoint == 0x309A;
}

bool ContinuesDevanagari(ClassifiedChar c) {
  // The joiner stands between letters of one word, so ending the run at it would cut the word in
  // two.
  return c.type == kUnicodeDevanagari || c.codePoint == kZeroWidthJoiner;
}

}  // namespace

// The position must not lie beyond the text, since atEnd tests for equality, and it should be the
// start of a character, because stray continuation bytes are skipped.
void TokenScanner::Seek(size_t position) {
  Utf8Char next;
  while (position < text_.size() && !(next = DecodeUtf8(text_, position))) ++position;
  position_ = position;
  size_ = next.size;
  current_ = next ? NormalizeChar(next.codePoint) : ClassifiedChar{0, kUnicodeNone};
}

char32_t TokenScanner::Take() {
  const char32_t codePoint = current_.codePoint;
  // Noted before Seek passes over bad bytes, so they do not count towards the token's end. For
  // "ab" and a stray byte 0xFF, end is 2 while position() is already 3.
  takenEnd_ = position_ + size_;
  Seek(takenEnd_);
  return codePoint;
}

ScannedToken TokenScanner::Next() {
  ScannedToken token;
  token.type = Read(token.text);
  token.end = takenEnd_;
  return token;
}

// The test must reject a character without a class; at the end of the text Take no longer
// advances, and the loop would not stop.
template <typename Belongs>
uint16_t TokenScanner::ReadRun(std::string& out, TokenType type, Belongs belongs) {
  while (belongs(current_)) AppendUtf8(out, Take());
  return type;
}

uint16_t TokenScanner::Read(std::string& out) {
  const _eTypeUnicode type = current_.type;
  if (IsLatinClass(type)) {
    ReadLatin(out);
    return T_LATIN;
  }
  if (IsHangul(type)) {
    ReadHangul(out);
    return T_HANGUL;
  }
  // Without their mode flags, Greek and Han fall through to ReadSign, which makes a token of each
  // single character.
  if (IsGreekClass(type) && (mode_ & kLexerGreekWords)) {
    return ReadRun(out, T_GREEK, [](ClassifiedChar c) { return IsGreekClass(c.type); });
  }
  if (IsUnifiedHanClass(type) && (mode_ & kLexerHanRuns)) {
    return ReadRun(out, T_HANJA, [](ClassifiedChar c) { return IsUnifiedHanClass(c.type); });
  }
  switch (type) {
    case kUnicodeSpace:
    case kUnicodeDigit:
    case kUnicodeCyrillic:
    case kUnicodeHiragana:
    case kUnicodeThai:
      // The cast works because these classes and their token types share the same numbers.
      return ReadRun(out, static_cast<TokenType>(type),
                     [type](ClassifiedChar c) { return c.type == type; });
    case kUnicodeKatakana:
      return ReadRun(out, T_KATAKANA, ContinuesKatakana);
    case kUnicodeDevanagari:
      return ReadRun(out, T_DEVANAGARI, ContinuesDevanagari);
    case kUnicodeArabic:
      while (current_.type == kUnicodeArabic) AppendArabicLetter(out, Take(), mode_);
      return T_ARABIC;
    default:
      return ReadSign(out);
  }
}

// What has no type of its own, such as a tab or an emoji, counts as white space.
uint16_t TokenScanner::ReadSign(std::string& out) {
  // Kept before Take, which replaces current_ with the following character.
  const _eTypeUnicode type = current_.type;
  const char32_t sign = Take();
  // Looked up before the class is considered, so a sign with a name gets the type and text from
  // the table.
  if (const auto symbol = FindNamedSymbol(sign)) {
    out = symbol->text;
    return symbol->type;
  }
  AppendUtf8(out, sign);
  if (IsHanClass(type) || type == kUnicodeBopomofo) return T_HANJA;
  return type != kUnicodeNone && IsTokenClass(type) ? static_cast<TokenType>(type) : T_WHITESPACE;
}

void TokenScanner::ReadLatin(std::string& out) {
  const bool vietnamese = (mode_ & kLexerLetterSetMask) == kLexerVietnamese;
  while (IsLatinClass(current_.type)) {
    char32_t letter = Take();
    // Works on letter by reference, so the Vietnamese step can add a second mark to the result of
    // the first. A mark that does not combine is left untaken.
    const auto combineBy = [&](auto combine) {
      if (current_.type != kUnicodeCombiningMark) return;
      if (const auto combined = combine(letter, current_.codePoint)) {
        letter = *combined;
        Take();
      }
    };
    combineBy(CombineLatin);
    if (vietnamese) combineBy(CombineVietnamese);
    AppendLatinLetter(out, letter, mode_);
  }
}

// Each turn writes one syllable: a precomposed one, which may take a loose final, or whatever there
// is of an initial, a vowel and a final in that order. No syllable has a filler or an archaic
// letter, so those count as absent.
void TokenScanner::ReadHangul(std::string& out) {
  const auto takeJamo = [this](_eTypeUnicode kind, std::u32string_view letters, int& index) {
    if (current_.type != kind) return;
    const int taken = ConjoiningJamoIndex(Take());
    // An archaic letter is taken from the input all the same, which keeps the loop moving, but its
    // index is not stored.
    if (taken < std::ssize(letters)) index = taken;
  };
  while (IsHangul(current_.type)) {
    Jamos jamos;
    if (current_.type == kUnicodeHangulSyllable) {
      jamos = DecomposeHangul(Take());
    } else {
      takeJamo(kUnicodeJamoInitial, kHangulInitials, jamos.initial);
      takeJamo(kUnicodeJamoVowel, kHangulVowels, jamos.vowel);
    }
    // A syllable that already has a final takes no other: 가 with a loose ᆨ becomes 각, but after 각
    // the same ᆨ is left for a turn of its own.
    if (jamos.final <= 0) takeJamo(kUnicodeJamoFinal, kHangulFinals, jamos.final);
    AppendUtf8(out, ComposeHangul(jamos));
  }
}

}  // namespace zuv
