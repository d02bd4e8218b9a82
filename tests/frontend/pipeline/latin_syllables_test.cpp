/*
 * Checks the syllable division and stress bytes that SyllabifyLatinWord gives to single words
 * built from six sample phonemes. The helper returns both as text, the syllables separated by dots
 * and one character for each stress. The first test reads only the division, the second mainly the
 * marks under different vowel mark sets.
 */
#include "frontend/pipeline/latin_syllables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "utilities/ascii.h"

namespace zuv {
namespace {

// A vowel, a stressed one, a secondary-stressed one, a plain consonant, a semivowel and ng.
constexpr std::string_view kLetters = "V12KJN";
constexpr PhonemeId kIds[] = {0x8001, 0x8101, 0x8201, 0x4001, 0x2001, 0x4114};

// The syllables of a word of those phonemes, as "KV.KV", and each syllable's stress byte.
std::pair<std::string, std::string> Syllabified(std::string_view letters,
                                                const LatinVowelMarks& marks) {
  CUtterance utterance;
  CWord& word = utterance.AddWord("");
  for (const char letter : letters) utterance.AddPhone(word, kIds[kLetters.find(letter)]);
  SyllabifyLatinWord(utterance, word, kDefaultPhonemeClasses, marks);

  std::string printed, stresses;
  for (const CSyllable& syllable : word.syllables()) {
    if (syllable.prev()) printed += '.';
    bool hasVowel = false;
    for (const CPhoneme& phoneme : syllable.phonemes()) {
      printed += kLetters[std::find(kIds, std::end(kIds), phoneme.id) - kIds];
      hasVowel = hasVowel || kDefaultPhonemeClasses.bVowel(phoneme.id);
    }
    // A stress below the space character is a level and prints as a digit, so 2 gives '2'. A
    // higher byte is already a printable tone mark and stays as it is.
    stresses += syllable.stress < ' ' ? char('0' + syllable.stress) : char(syllable.stress);
    // Checked for every word the tests build: a nucleus is set exactly when the syllable holds a
    // vowel, so KKK has none.
    EXPECT_EQ(syllable.nucleus != nullptr, hasVowel);
  }
  return {printed, stresses};
}

TEST(LatinSyllables, OneConsonantOrTheLastOfARunOpensASyllable) {
  for (const std::string_view expected :
       {"KKVK.KVK", "VKK.KV", "V.V", "V.JV", "V.JJV", "KVJ.KV", "VN.V", "KVN.KV", "KVN.JV",
        "VN.N.V", "V.KJV", "VK.KJV", "KKK", "NV", "KNVK", "V", "KV.KVKK"}) {
    EXPECT_EQ(Syllabified(ReplaceAll(expected, ".", ""), kLatinStressLevels).first, expected);
  }
}

TEST(LatinSyllables, TheVowelMarksAreTheLanguages) {
  const auto [syllables, marks] = Syllabified("1KVK2", kLatinToneMarks);
  // The syllables are stressed, plain and secondary-stressed in turn, which the tone marks write
  // as 8, 7 and 9.
  EXPECT_EQ(syllables, "1.KV.K2");
  EXPECT_EQ(marks, "879");
  EXPECT_EQ(Syllabified("1KV", kLatinUniformTone).second, "99");
  EXPECT_EQ(Syllabified("1KV2", kLatinStressLevels).second, "102");
  EXPECT_EQ(Syllabified("1KV", kLatinNoStress).second, "00");
  // Without a vowel there is nothing to mark, so the stress stays 0 even with tone marks.
  EXPECT_EQ(Syllabified("KKK", kLatinToneMarks).second, "0");
  EXPECT_EQ(Syllabified("", kLatinToneMarks).first, "");
}

}  // namespace
}  // namespace zuv
