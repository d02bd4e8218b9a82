#include "utilities/hangul.h"

#include <iterator>

#include "utilities/utf8.h"

namespace zuv {
namespace {

constexpr int kAbsent = Jamos::kAbsent;
constexpr int kVowelCount = kHangulVowelCodes.size();
constexpr int kFinalCount = kHangulFinalCodes.size();

constexpr int IndexIn(std::u32string_view letters, char32_t letter) {
  const size_t index = letters.find(letter);
  return index == std::u32string_view::npos ? kAbsent : static_cast<int>(index);
}

constexpr char32_t LoanwordFinal(char32_t consonant) {
  const int index = IndexIn(U"ㄷㅌㅋㅍ", consonant);
  return index == kAbsent ? consonant : U"ㅅㅅㄱㅂ"[index];
}

// Gathers letters into one pending syllable at a time.
class Composer {
 public:
  void addVowel(int vowel) {
    if (movable_ != kAbsent) {
      moveFinalOn();
    } else if (hasVowel() || hasFinal()) {
      flush();
    }
    pending_.vowel = vowel;
  }

  // `asFinal` is how the consonant is written if it closes a syllable with a vowel.
  void addConsonant(char32_t consonant, char32_t asFinal) {
    const int initial = IndexIn(kHangulInitials, consonant);
    const int final = IndexIn(kHangulFinals, consonant);
    if (initial == kAbsent) {
      freeFinalSlot();
      pending_.final = final;
    } else if (final == kAbsent || empty() || hasFinal()) {
      flush();
      pending_.initial = initial;
    } else if (hasVowel()) {
      pending_.final = IndexIn(kHangulFinals, asFinal);
      movable_ = initial;
    } else {
      pending_.final = final;
    }
  }

  // "_" stands in the place of a final, so it always yields a syllable that has none.
  void addEmptyFinal() {
    freeFinalSlot();
    emit();
  }

  void addSyllable(char32_t syllable) {
    flush();
    AppendUtf8(text_, syllable);
  }

  void flush() {
    if (!empty()) emit();
  }

  std::string finish() {
    flush();
    return std::move(text_);
  }

 private:
  bool hasVowel() const { return pending_.vowel != kAbsent; }
  bool hasFinal() const { return pending_.final != kAbsent; }
  bool empty() const { return pending_.initial == kAbsent && !hasVowel() && !hasFinal(); }

  void emit() {
    AppendUtf8(text_, ComposeHangul(pending_));
    pending_ = {};
    movable_ = kAbsent;
  }

  // The final turns out to open the next syllable, as the ㄴ of ㄱㅏㄴㅏ does.
  void moveFinalOn() {
    const int initial = movable_;
    pending_.final = kAbsent;
    emit();
    pending_.initial = initial;
  }

  void freeFinalSlot() {
    if (movable_ != kAbsent) {
      moveFinalOn();
    } else if (hasFinal()) {
      emit();
    }
  }

  std::string text_;
  Jamos pending_;
  int movable_ = kAbsent;  // the final's index as an initial, if it came straight after a vowel
};

}  // namespace

char32_t ComposeHangul(const Jamos& jamos) {
  const uint32_t initial =
      jamos.initial == kAbsent ? IndexIn(kHangulInitials, U'ㅇ') : jamos.initial;
  const uint32_t vowel = jamos.vowel == kAbsent ? IndexIn(kHangulVowels, U'ㅡ') : jamos.vowel;
  const uint32_t final = jamos.final == kAbsent ? 0 : jamos.final;
  return kFirstHangulSyllable + (initial * kVowelCount + vowel) * kFinalCount + final;
}

Jamos DecomposeHangul(char32_t syllable) {
  const auto index = static_cast<int>(syllable - kFirstHangulSyllable);
  return {index / kFinalCount / kVowelCount, index / kFinalCount % kVowelCount,
          index % kFinalCount};
}

int ConjoiningJamoIndex(char32_t codePoint) {
  if (codePoint < 0x1100 || codePoint > 0x11FF) return kAbsent;
  const auto jamo = static_cast<int>(codePoint);
  if (jamo < 0x1160) return jamo - 0x1100;
  if (jamo < 0x11A8) return jamo - 0x1161;  // the filler U+1160 is an absent vowel
  return jamo - 0x11A7;
}

std::optional<std::string> HangulLetterCodes(std::string_view text) {
  if (!IsValidUtf8(text)) return std::nullopt;
  std::string codes;
  for (const auto character : Utf8Chars(text)) {
    if (!IsHangulSyllable(character.codePoint)) continue;
    const auto [initial, vowel, final] = DecomposeHangul(character.codePoint);
    codes += {kHangulInitialCodes[initial], kHangulVowelCodes[vowel], kHangulFinalCodes[final]};
  }
  return codes;
}

std::string SyllablesToJaso(std::string_view text) {
  std::string jaso;
  for (const auto character : Utf8Chars(text)) {
    if (!IsHangulSyllable(character.codePoint)) continue;
    const auto [initial, vowel, final] = DecomposeHangul(character.codePoint);
    AppendUtf8(jaso, kHangulInitials[initial]);
    AppendUtf8(jaso, kHangulVowels[vowel]);
    AppendUtf8(jaso, kHangulFinals[final]);
  }
  return jaso;
}

std::string JasoToSyllables(std::string_view jaso, JasoSpelling spelling) {
  Composer composer;
  for (const auto [letter, bytes, offset] : Utf8Chars(jaso)) {
    if (const int vowel = IndexIn(kHangulVowels, letter); vowel != kAbsent) {
      composer.addVowel(vowel);
    } else if (IsCompatibilityJamo(letter)) {
      const bool endsLoanword =
          spelling == JasoSpelling::Loanword && offset + bytes.size() == jaso.size();
      composer.addConsonant(letter, endsLoanword ? LoanwordFinal(letter) : letter);
    } else if (IsHangulSyllable(letter)) {
      composer.addSyllable(letter);
    } else if (letter == '_') {
      composer.addEmptyFinal();
    } else if (letter == '.') {
      composer.flush();
    }
  }
  return composer.finish();
}

std::string_view SimpleHangulConsonant(uint32_t index) {
  static constexpr const char* kConsonants[] = {"ㄱ", "ㄴ", "ㄷ", "ㄹ", "ㅁ", "ㅂ", "ㅅ",
                                                "ㅇ", "ㅈ", "ㅊ", "ㅋ", "ㅌ", "ㅍ", "ㅎ"};
  return index < std::size(kConsonants) ? kConsonants[index] : std::string_view();
}

std::string_view SimpleHangulSyllable(uint32_t index) {
  static constexpr const char* kSyllables[] = {"가", "나", "다", "라", "마", "바", "사",
                                               "아", "자", "차", "카", "타", "파", "하"};
  return index < std::size(kSyllables) ? kSyllables[index] : std::string_view();
}

}  // namespace zuv
