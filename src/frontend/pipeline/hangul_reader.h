// Lets a voice of any language say a word written in Hangul, letter by letter, with its own sounds.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace zuv {

class CLanguageData;
class CUtterance;

// What each letter is read as: phoneme names between blanks, or nothing.
struct HangulTable {
  // A final that is read otherwise when the next syllable starts with its vowel, as the ㅅ of 옷이.
  struct Liaison {
    char32_t final;
    std::string_view names;
  };

  // ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ ㅂ ㅃ ㅅ ㅆ ㅇ ㅈ ㅉ ㅊ ㅋ ㅌ ㅍ ㅎ
  std::array<std::string_view, 19> initials;
  // ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ ㅖ ㅗ ㅘ ㅙ ㅚ ㅛ ㅜ ㅝ ㅞ ㅟ ㅠ ㅡ ㅢ ㅣ
  std::array<std::string_view, 21> vowels;
  // none ㄱ ㄲ ㄳ ㄴ ㄵ ㄶ ㄷ ㄹ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅁ ㅂ ㅄ ㅅ ㅆ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ
  std::array<std::string_view, 28> finals;
  std::span<const Liaison> liaisons{};
};

// Appends to `out` what an entry of a table stands for.
using HangulEntryWriter = std::function<void(std::string_view entry, std::string& out)>;

// The entries for the initial, the vowel and the final of each syllable, each followed by a blank.
// Other characters are dropped, and invalid UTF-8 gives nothing.
std::string ReadHangul(std::string_view text, const HangulTable& table,
                       const HangulEntryWriter& write = {});

// Replaces the text of each Hangul word by its reading, which is then its pronunciation.
void RewriteHangulWords(CUtterance& utterance, const HangulTable& table);

// Gives each Hangul word a pronunciation from the nearest sounds in the X-SAMPA set, if there is
// such a set.
void ReadHangulWords(CUtterance& utterance, const CLanguageData& data);

}  // namespace zuv
