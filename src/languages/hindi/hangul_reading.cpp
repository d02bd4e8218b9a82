/*
 * Spells Hangul text out as phoneme names. ReadHangul first decomposes all the syllables and only
 * then writes them, since a final may depend on the syllable after it. ReadHangulWords puts that
 * reading in place of the word's text and marks the word as Given.
 */
#include "languages/hindi/hangul_reading.h"

#include <array>

#include "utilities/hangul.h"
#include "utilities/utf8.h"

namespace zuv::hindi {
namespace {

// By the indexes of kHangulInitials, kHangulVowels and kHangulFinals. ㅇ begins a syllable with
// nothing, and ㅎ ends one with nothing.
constexpr std::string_view kInitials[] = {"g", "g", "n", "d", "d",  "l", "m", "b", "b", "s",
                                          "s", " ", "j", "j", "jh", "k", "t", "p", "h"};
constexpr std::string_view kVowels[] = {"a",   "e",   "i a", "i e", "o",   "e",   "i o",
                                        "i e", "a u", "o a", "o e", "o e", "i o", "u",
                                        "u o", "u e", "u i", "i u", "u",   "i i", "i"};
// Entry 0 is for a syllable without a final, so the real finals start at 1.
constexpr std::string_view kFinals[] = {"",  "g",   "k", "k s", "n", "n j", "n", "d", "l", "l",
                                        "l", "l",   "l", "l",   "l", "l",   "m", "b", "b", "t",
                                        "t", "ng~", "t", "t",   "k", "t",   "p", " "};
constexpr int kFinalS = 19;  // ㅅ and ㅆ say s before a syllable that begins with no consonant
constexpr int kFinalSs = 20;
constexpr int kSilentInitial = 11;

}  // namespace

std::string ReadHangul(std::string_view text) {
  std::vector<Jamos> syllables;
  for (size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    // A failed decode still moves on by one byte, or the loop would not end.
    at += c ? c.size : 1;
    // Other characters are dropped, so the syllables on either side of one count as neighbours for
    // the s rule below.
    if (IsHangulSyllable(c.codePoint)) syllables.push_back(DecomposeHangul(c.codePoint));
  }
  std::string reading;
  for (size_t i = 0; i < syllables.size(); ++i) {
    const Jamos& jamos = syllables[i];
    const bool vowelFollows =
        i + 1 < syllables.size() && syllables[i + 1].initial == kSilentInitial;
    const bool sibilant = jamos.final == kFinalS || jamos.final == kFinalSs;
    ((reading += kInitials[jamos.initial]) += ' ') += kVowels[jamos.vowel];
    reading += ' ';
    // In 옷이 the first syllable has final 19 and the second has initial 11, so s is written where 옷
    // alone gives t.
    reading += sibilant && vowelFollows ? "s" : kFinals[jamos.final];
    reading += ' ';
  }
  return reading;
}

void ReadHangulWords(CUtterance& utterance) {
  for (CWord& word : utterance.words()) {
    if (word.kind != G2PKind::Hangul) continue;
    word.SetText(ReadHangul(word.text()));
    word.kind = G2PKind::Given;
    word.pronunciation.clear();
  }
}

}  // namespace zuv::hindi
