// The word in which a language class tells the tokenizer how to treat the scripts it may meet.
#pragma once

#include <cstdint>

namespace zuv {

// One letter set, at most one Arabic form and any of the flags, joined with |.
using _eTypeLexerMode = uint32_t;

// Which accented Latin letters are kept; the others are folded to basic Latin.
enum : _eTypeLexerMode {
  kLexerAllLetters,
  kLexerBasicLatin,
  kLexerItalian,
  kLexerPortuguese,
  kLexerSpanish,
  kLexerGerman,
  kLexerFrench,
  kLexerPolish,
  kLexerRomanian,
  kLexerDutch,
  kLexerHungarian,
  kLexerCzech,
  kLexerDanish,
  kLexerFinnish,
  kLexerSwedish,
  kLexerNorwegian,
  kLexerSlovak,
  kLexerTurkish,
  kLexerVietnamese,
  kLexerLetterSetMask = 0xfff,

  kLexerStandardArabic = 0x1000,  // variant forms become standard ones
  kLexerPersian = 0x2000,         // only the Persian letters are kept
  kLexerArabicMask = 0xf000,

  kLexerDelimiters = 1u << 21,  // blanks are dropped, or T_DELIMITER after some punctuation
  kLexerHanRuns = 1u << 30,     // one token for a run of ideographs instead of one each
  kLexerGreekWords = 1u << 31,  // likewise for Greek letters
};

}  // namespace zuv
