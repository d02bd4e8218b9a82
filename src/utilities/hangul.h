// Hangul syllables and their letters (jamo).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zuv {

// The letters by index, as compatibility jamo.
inline constexpr std::u32string_view kHangulInitials = U"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
inline constexpr std::u32string_view kHangulVowels = U"ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ";
inline constexpr std::u32string_view kHangulFinals =
    U"_ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ";

// One ASCII letter code for each initial, vowel and final, by index. A consonant has the same code
// in both places.
inline constexpr std::string_view kHangulInitialCodes = "124789HIJLMNOPQRSTU";
inline constexpr std::string_view kHangulVowelCodes = "abcdefghijklmnopqrstu";
inline constexpr std::string_view kHangulFinalCodes = "_12345679ABCDEFGHIKLMNOQRSTU";

inline constexpr char32_t kFirstHangulSyllable = U'가';
inline constexpr char32_t kLastHangulSyllable = U'힣';

constexpr bool IsHangulSyllable(char32_t c) {
  return c >= kFirstHangulSyllable && c <= kLastHangulSyllable;
}
constexpr bool IsCompatibilityJamo(char32_t c) { return c >= U'ㄱ' && c <= U'ㅣ'; }

// The letters of a syllable by index. Final 0 is no final.
struct Jamos {
  static constexpr int kAbsent = -1;

  int initial = kAbsent;
  int vowel = kAbsent;
  int final = kAbsent;
};

// An absent initial is written ㅇ and an absent vowel ㅡ. The indexes are not checked.
char32_t ComposeHangul(const Jamos& jamos);

// `syllable` must be one.
Jamos DecomposeHangul(char32_t syllable);

// The index of a conjoining jamo (U+1100 to U+11FF) among its kind, or Jamos::kAbsent.
int ConjoiningJamoIndex(char32_t codePoint);

// Three letter codes for each syllable, "Ua4" for 한, and nothing for other characters. No result
// for invalid UTF-8.
std::optional<std::string> HangulLetterCodes(std::string_view text);

// Three compatibility jamo for each syllable, with "_" for no final: 가 gives "ㄱㅏ_".
std::string SyllablesToJaso(std::string_view text);

// In a loanword a closing ㄷ or ㅌ is written ㅅ, ㅋ is written ㄱ and ㅍ is written ㅂ.
enum class JasoSpelling { Plain, Loanword };

// The reverse of SyllablesToJaso, which also takes loose letters: "ㄱㅏㄴㅏ" gives 가나. A "." ends
// a syllable, whole syllables are copied and anything else is ignored.
std::string JasoToSyllables(std::string_view jaso, JasoSpelling spelling = JasoSpelling::Plain);

// The consonants ㄱ ㄴ ㄷ ... and syllables 가 나 다 ... that number a list; empty from 14 up.
std::string_view SimpleHangulConsonant(uint32_t index);
std::string_view SimpleHangulSyllable(uint32_t index);

}  // namespace zuv
