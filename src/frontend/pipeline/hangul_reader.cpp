#include "frontend/pipeline/hangul_reader.h"

#include <vector>

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"
#include "utilities/ascii.h"
#include "utilities/hangul.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

constexpr int kSilentInitial = 11;  // ㅇ
constexpr std::u32string_view kFinals = U"_ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ";

// Korean sounds in X-SAMPA, the nearest first. Of "a|A" the first that the language has is taken.
// "ja|j+a|A" says that without "ja" it is "j" and then one of "a" and "A".
// clang-format off
constexpr HangulTable kXSampaSounds{
    .initials = {
        "g|k", "k_h|k|g", "n", "d", "t_t|T|d", "l", "m",                     // ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ
        "b|p", "p_t|p", "s", "s_t|T|s", "", "dz|Z|z", "ts_t|Z|z",            // ㅂ ㅃ ㅅ ㅆ ㅇ ㅈ ㅉ
        "ts_h|tS|t+s", "k_h|k", "t_h|t", "p_h|p", "h"},                      // ㅊ ㅋ ㅌ ㅍ ㅎ
    .vowels = {
        "a|A", "E|e", "ja|j+a|A", "jE|j+E|e", "V|O|o", "e|E",                // ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ
        "jV|j+V|O|o", "je|j+E|e", "o|@+U|u", "wa|w+a|A", "wE|w+E|e",         // ㅕ ㅖ ㅗ ㅘ ㅙ
        "wE|w+E|e", "jo|j+oU|O|o", "u|U", "wV|w+V|O|o", "we|w+E|e",          // ㅚ ㅛ ㅜ ㅝ ㅞ
        "wi|w+I|i", "ju|j+U|u", "M|U|u", "M\\i|j+I|i", "i|j+I"},             // ㅟ ㅠ ㅡ ㅢ ㅣ
    .finals = {
        "", "g|k", "k_h|g|k", "k_}|k|g", "n", "n", "n", "t_}|d",             // - ㄱ ㄲ ㄳ ㄴ ㄵ ㄶ ㄷ
        "l", "l+g", "l", "l", "l", "l", "l", "l", "m",                       // ㄹ ㄺ ㄻ to ㅀ, ㅁ
        "b", "b", "s", "s", "N", "t", "t", "k", "t", "p", "t"},              // ㅂ ㅄ ㅅ to ㅎ
};
// clang-format on

std::string_view FinalOf(const HangulTable& table, int final, bool beforeVowel) {
  for (const HangulTable::Liaison& liaison : table.liaisons) {
    if (beforeVowel && liaison.final == kFinals[final]) return liaison.names;
  }
  return table.finals[final];
}

// Whether the language has one of `sounds`; the name of its phoneme is appended.
bool AppendFirstKnown(const CLanguageData& data, std::string_view sounds, std::string& out) {
  for (const std::string_view sound : SplitWords(sounds, "|")) {
    const auto ids = data.xsampaSet().GetPhonemes(sound);
    if (ids.empty()) continue;
    out += data.phonemeSet().NameOf(ids[0]).value_or("");
    return true;
  }
  return false;
}

void AppendNearestSounds(const CLanguageData& data, std::string_view entry, std::string& out) {
  const std::string_view before = TakeField(entry, '+');
  if (entry.empty()) {
    AppendFirstKnown(data, before, out);
    return;
  }
  const size_t pair = before.rfind('|') + 1;
  if (AppendFirstKnown(data, before.substr(0, pair), out)) return;
  if (AppendFirstKnown(data, before.substr(pair), out)) out += ' ';
  AppendFirstKnown(data, entry, out);
}

}  // namespace

std::string ReadHangul(std::string_view text, const HangulTable& table,
                       const HangulEntryWriter& write) {
  if (!IsValidUtf8(text)) return {};
  std::vector<Jamos> syllables;
  for (const auto character : Utf8Chars(text)) {
    if (!IsHangulSyllable(character.codePoint)) continue;
    syllables.push_back(DecomposeHangul(character.codePoint));
  }

  std::string reading;
  for (size_t i = 0; i < syllables.size(); ++i) {
    const auto [initial, vowel, final] = syllables[i];
    const bool beforeVowel = i + 1 < syllables.size() && syllables[i + 1].initial == kSilentInitial;
    for (const std::string_view entry :
         {table.initials[initial], table.vowels[vowel], FinalOf(table, final, beforeVowel)}) {
      if (write) {
        write(entry, reading);
      } else {
        reading += entry;
      }
      reading += ' ';
    }
  }
  return reading;
}

void RewriteHangulWords(CUtterance& utterance, const HangulTable& table) {
  for (CWord& word : utterance.words()) {
    if (word.kind != G2PKind::Hangul) continue;
    word.SetText(ReadHangul(word.text(), table));
    word.kind = G2PKind::Given;
  }
}

void ReadHangulWords(CUtterance& utterance, const CLanguageData& data) {
  if (!data.xsampaSet().loaded()) return;
  const auto write = [&data](std::string_view entry, std::string& out) {
    AppendNearestSounds(data, entry, out);
  };
  for (CWord& word : utterance.words()) {
    if (word.kind != G2PKind::Hangul) continue;
    word.GivePronunciation(ReadHangul(word.text(), kXSampaSounds, write));
  }
}

}  // namespace zuv
