/*
 * Runs short Thai texts through a front end and compares what a chosen stage prints, from tokens
 * and tags to phones, phrases and label lines, with expected strings. Tests that need a front end
 * build their own with Locale, so no text carries over between them. The syllable test also calls
 * the language's steps itself, to read tones and vowel lengths from the utterance. The last test
 * checks the renaming of English phones without a front end.
 */
#include <gmock/gmock.h>

#include "frontend/pipeline/rows.h"
#include "frontend/pipeline/toy_language.h"
#include "languages/locale_front_end.h"
#include "languages/thai/thai_text.h"
#include "utilities/ascii.h"

namespace zuv::test {
namespace {

TEST(Thai, Segmentation) {
  FrontEnd thai = Locale("th_TH");
  // Two-digit numbers use the special forms: in 21 the 2 reads ยี่ and the 1 reads เอ็ด, and in 11
  // the tens digit is not spoken, which leaves สิบ เอ็ด. Any other length is spelled digit by
  // digit, so the 2 of 125 is the ordinary สอง.
  ExpectRows(thai, Stage::Tags,
             {
                 {"dictionary words and their classes", "สวัสดีครับ", "สวัสดี/V ครับ/RESP"},
                 {"the longer word wins", "ภาษาไทยดีมาก", "ภาษาไทย/NN ดี/ADJ มาก/ADVN"},
                 {"a word without classes", "อร่อย", "อร่อย/NN"},
                 {"a character of no word is a word of its own", "ไปขไป", "ไป/V ข/RPRE ไป/V"},
                 {"and so are two", "ขขไป", "ขข/NN ไป/V"},
                 {"at both ends", "ขไปข", "ข/RPRE ไป/V ข/RPRE"},
                 {"a character of its own without classes", "กไป", "ก/RPRE ไป/V"},
                 {"other tokens make no words", "ไป - ไป", "ไป/V ไป/V"},
                 {"a number of two digits is read as one", "ไป 25 21 11",
                  "ไป/V ยี่/NCNM สิบ/NCNM ห้า/NCNM ยี่/NCNM สิบ/NCNM เอ็ด/NCNM สิบ/NCNM เอ็ด/NCNM"},
                 {"others digit by digit", "ไป 5 125", "ไป/V ห้า/NCNM หนึ่ง/NCNM สอง/NCNM ห้า/NCNM"},
             });
}

// Latin-script words: the lexicon's English reading, or the letter rules', in the Thai names, and
// syllables by the rules of Latin-script words.
TEST(Thai, LatinWords) {
  FrontEnd thai = Locale("th_TH");
  ExpectRows(thai, Stage::Tags, {{"one word of class FWA", "ok ไป", "ok/FWA ไป/V"}});
  ExpectRows(thai, Stage::Phones,
             {
                 {"from the lexicon", "ok ไป", "ow1 k_ ey1 | p a0 j"},
                 {"by the letter rules", "bat", "b_ ae1 t_"},
             });
  ExpectRows(thai, Stage::Syllables, {{"Latin syllables", "email", "iy1 . m_ ey1 l_"}});
}

TEST(Thai, SyllablesAndTones) {
  FrontEnd thai = Locale("th_TH");
  ExpectRows(thai, Stage::Phones,
             {
                 {"the dictionary's pronunciation", "สวัสดีครับ", "s a1 w a1 t d ic0 | kh r a3 b"},
                 {"a gap has none", "ไปข", "p a0 j | -"},
             });
  ILanguage& language = thai.language();
  ASSERT_EQ(language.InputText("ภาษาไทยข"), kResultOk);
  ASSERT_EQ(language.SentenceBreak(), kResultOk);
  ASSERT_EQ(language.Process(), kResultOk);
  std::vector<std::string> syllables;
  for (const CSyllable& syllable : language.GetUtterance().syllables()) {
    // The tone is stored as a character, so tone '0' is nonzero and prints as itself; only an
    // unset field prints '-'. The nucleus must be tested before use, because the empty syllable of
    // ข has none.
    std::string text(1, syllable.stress ? static_cast<char>(syllable.stress) : '-');
    if (syllable.nucleus) text += syllable.nucleus->longVowel ? " long" : " short";
    syllables.push_back(text + " " + std::to_string(syllable.phonemes().size()));
  }
  // A word that the dictionary lacks has one empty syllable.
  EXPECT_THAT(syllables, testing::ElementsAre("0 long 2", "4 long 2", "0 short 3", "- 0"));
}

TEST(Thai, Digits) {
  FrontEnd thai = Locale("th_TH");
  // A comma is absorbed only while the groups fit: 12,345,67 joins its first two groups into
  // 12345, then leaves the comma and 67 as tokens of their own.
  ExpectRows(
      thai, Stage::Tokens,
      {
          {"Thai digits", "๑๒๓", "T_NUMBER(123)"},
          {"groups of three", "1,234,567", "T_NUMBER(1234567)"},
          {"a first group of more than three", "1234,567", "T_NUMBER(1234) T_COMMA T_NUMBER(567)"},
          {"a last group of two", "1,23", "T_NUMBER(1) T_COMMA T_NUMBER(23)"},
          {"a group of two ends it", "12,345,67", "T_NUMBER(12345) T_COMMA T_NUMBER(67)"},
      });
}

TEST(Thai, PhraseBreaks) {
  FrontEnd thai = Locale("th_TH");
  // Words of three syllables: the ensemble is asked from the 7th on, and says yes there.
  const std::string words = Repeat("ภาษาไทย", 9);
  // The seventh word brings the phrase to 21 syllables and takes the break. Counting then starts
  // afresh, so the last two words, six syllables, stay together.
  ExpectRows(thai, Stage::Phrases,
             {
                 {"a break once the phrase is long", words,
                  "[" + Repeat("ภาษาไทย ", 6) + "ภาษาไทย:1] [ภาษาไทย ภาษาไทย]"},
                 {"none in a short phrase", "ผมไปกินข้าว", "[ผม ไป กิน ข้าว]"},
             });
  FrontEnd withoutEnsemble = Locale("th_TH", {}, {{"tree.1.txt", ""}});
  ExpectRows(withoutEnsemble, Stage::Phrases, {{"no ensemble", "ผมไป", "error 14054"}});
}

TEST(Thai, Labels) {
  FrontEnd thai = Locale("th_TH");
  const std::string queue = thai.Print(Stage::Queue, "สวัสดีครับ");
  EXPECT_THAT(queue, testing::StartsWith("X^X-pau+s=a1@0_0/A:0_0_0/"));
  // The label of kh, first of the four phonemes in its syllable, hence 1_4 counted from both ends.
  // H:4=2 gives the sentence's four syllables and two words. The line breaks at both ends make the
  // match cover a whole line.
  EXPECT_THAT(queue, testing::HasSubstr(
                         "\nd^ic0-kh+r=a3@1_4/A:0_0_2/B:3-0-4@1-1&4-1#1-1$1-1!0-0;2-6|a3/C:0+0+X"
                         "/D:X_0/E:X+1@2+1&1+1#0+0/F:X_0/G:0_0/H:4=2^1=1|1/I:0=0/J:4+2-1\n"));
}

TEST(Thai, LatinPronunciations) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"th a1 n", "th_ a1 n_"},
      {"k ah0", "k_ ah0"},
      {"ch iy1 z", "ch_ iy1 z"},
      {"ah1", "ah1"},
      {"b ae1 d", "b_ ae1 d_"},
      {"m ae1 th", "m_ ae1 th_"},
      {"", ""},
  };
  // The binding called thai does not hide the namespace here, since a name before :: is looked up
  // among namespaces and types only.
  for (const auto& [english, thai] : cases)
    EXPECT_EQ(thai::ThaiPhoneNames(english), thai) << english;
}

}  // namespace
}  // namespace zuv::test
