/*
 * Exercises the phrase builder and the default syllable rule on small utterances made by hand,
 * with no front end or language data behind them. Letters or break codes become phonemes and
 * words, one builder runs over the utterance, and the result is printed back in the same short
 * notation. A test is therefore a comparison of two short strings.
 */
#include <gtest/gtest.h>

#include "frontend/pipeline/phrase_builder.h"
#include "frontend/pipeline/syllable_builder.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

// Vowel, consonant, semivowel and ng; X is none of them, Z both a consonant and a semivowel, and R
// can only close a syllable without being a consonant.
constexpr std::string_view kLetters = "VCSNXZR";
// Parallel to kLetters: a letter's position selects its id here, and printing maps the id back the
// same way. Both must keep one order and length, and the ids must differ.
constexpr PhonemeId kIds[] = {0x8001, 0x4001, 0x2001, 0x4114, 0x0011, 0x6001, 0x0012};

std::string Syllabified(std::string_view letters) {
  CUtterance utterance;
  CWord& word = utterance.AddWord("");
  for (const char letter : letters) {
    if (letter == '.') {
      utterance.MarkSyllableBoundary(word);
    } else {
      utterance.AddPhone(word, kIds[kLetters.find(letter)]);
    }
  }
  PhonemeClasses classes = kDefaultPhonemeClasses;
  // Set on a local copy, so the shared default classes stay as they are for other tests.
  classes.nf = kIds[kLetters.find('R')];
  SyllabifyByMarksOrOnsets(utterance, classes);

  std::string printed;
  for (const CSyllable& syllable : word.syllables()) {
    if (syllable.prev()) printed += '.';
    for (const CPhoneme& phoneme : syllable.phonemes()) {
      printed += kLetters[std::find(kIds, std::end(kIds), phoneme.id) - kIds];
    }
  }
  return printed;
}

TEST(SyllableBuilder, TheDefaultRule) {
  for (const std::string_view expected :
       {"CV.CV", "VC.CV", "VCC.CV", "V.V",    "CCV",   "VCC",   "CC",    "V.SV",
        "V.CSV", "VS.CV", "V.SSV",  "VS.SSV", "VN.V",  "VN.CV", "VCN.V", "VN.N.V",
        "NV",    "VN",    "VX.CV",  "V.C.ZV", "VX.ZV", "VNR.V"}) {
    // The expected string is also the input: "VC.CV" without its dot is built as VCCV and must
    // come back divided.
    EXPECT_EQ(Syllabified(ReplaceAll(expected, ".", "")), expected);
  }
}

// The rule alone would divide VCV as V.CV, but the marks keep it whole. The marks at both ends add
// no empty syllable.
TEST(SyllableBuilder, MarksHoldOverTheRule) { EXPECT_EQ(Syllabified(".CVCC.VCV."), "CVCC.VCV"); }

// One word for each break, with one phoneme, or none where the break has a '-'.
std::string Phrased(std::string_view breaks, const PhrasePolicy& policy) {
  CUtterance utterance;
  for (const std::string_view code : SplitWords(breaks)) {
    CWord& word = utterance.AddWord("");
    word.breakAfter = code[0] == '?' ? Break::Undecided : static_cast<Break>(code[0] - '0');
    if (!code.ends_with('-')) utterance.AddPhone(word, 0x8001);
  }
  BuildPhrases(utterance, policy);

  std::string printed;
  for (const CIP& intonation : utterance.intonationPhrases()) {
    printed += '{';
    for (const CAP& phrase : intonation.accentualPhrases()) {
      printed += '[';
      for (const CWord& word : phrase.words()) printed += std::to_string(int(word.breakAfter));
      printed += ']';
    }
    printed += "} ";
  }
  // A phoneme without a word is a pause and prints as its id, so "aa1a" is two words, a pause with
  // id 1, and a word.
  for (const CPhoneme& p : utterance.phonemes()) printed += p.word() ? "a" : std::to_string(p.id);
  return printed;
}

TEST(PhraseBuilder, ThePolicySaysWhatClosesAndWhatPauses) {
  // The undecided break prints as 0. Breaks 1 and 2 close a phrase and pause, 4 and 8 do neither,
  // and nothing follows the last word.
  EXPECT_EQ(Phrased("? 1 4 8 2 2", kDefaultPhrasing), "{[01][482][2]} aa1aaa2a");
  EXPECT_EQ(Phrased("? 1 4 8 2 2", kPhraseAtEveryBreak), "{[01][4][8][2][2]} aa1aa8a2a");
  // The middle word has no phoneme: its break still closes the phrase but adds no pause.
  EXPECT_EQ(Phrased("0 2- 0", kDefaultPhrasing), "{[02][0]} aa");
  EXPECT_EQ(Phrased("1 2 0", {{Break::Short}, {}, {Break::Long}}), "{[1][2]} {[0]} aaa");
  EXPECT_EQ(Phrased("", kDefaultPhrasing), "");
}

}  // namespace
}  // namespace zuv
