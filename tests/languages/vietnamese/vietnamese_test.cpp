/*
 * Checks the Vietnamese front end, from joining syllables into words to tones, breaks and labels,
 * and also the letter and spelling helpers on their own. Two printers analyse one sentence and
 * walk the utterance: PrintTones shows the final syllables with their tones, PrintMarks the
 * boundaries noted in each word's reading. Both clear the text when done, which lets a loop use
 * one front end for all its cases. Other tests replace the tree file, which holds the dictionary
 * as well as the break trees.
 */
#include <gmock/gmock.h>

#include "frontend/data/language_data.h"
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"
#include "languages/vietnamese/letters.h"
#include "languages/vietnamese/spelling.h"

namespace zuv::test {
namespace {

using namespace vietnamese;

// The steps must run in this order, and the first failure skips the rest. Only one sentence is
// taken, so a text with more is not analysed to its end.
bool AnalyseOneSentence(ILanguage& language, std::string_view text) {
  return language.InputText(text) == kResultOk && language.SentenceBreak() == kResultOk &&
         language.Process() == kResultOk;
}

// Each word's syllables between dots, each as its phonemes and then its tone: "h o6 k:6".
std::string PrintTones(FrontEnd& frontEnd, std::string_view text) {
  ILanguage& language = frontEnd.language();
  if (!AnalyseOneSentence(language, text)) return "error";
  const CLanguageData& data = language.GetLanguageData();
  std::string printed;
  for (const CWord& word : language.GetUtterance().words()) {
    if (!printed.empty()) printed += " | ";
    std::string syllables;
    for (const CSyllable& syllable : word.syllables()) {
      if (!syllables.empty()) syllables += " . ";
      for (const CPhoneme& phoneme : syllable.phonemes()) {
        // An id that the phoneme set cannot name prints as "?", so it shows up as a mismatch in
        // the row.
        syllables += std::string(data.phonemeSet().NameOf(phoneme.id).value_or("?")) + " ";
      }
      syllables += ':';
      syllables += syllable.stress ? static_cast<char>(syllable.stress) : '0';
    }
    printed += word.text() + "=" + syllables;
  }
  // The printed string holds its own copy of everything, so the labels and the text can be dropped
  // now, ready for the next call on this front end.
  frontEnd.labels().Finalize();
  language.CleanText();
  return printed;
}

TEST(Vietnamese, WordsOfSyllables) {
  FrontEnd vietnamese = Locale("vi_VN");
  // Within two-digit numbers some units change: 5 is lăm, 1 after hai mươi is mốt and 4 after ba
  // mươi is tư, while the zero of 60 is silent. Read digit by digit, 5 stays năm. The comma row
  // keeps apart two syllables that the dictionary would join as xin_chào.
  ExpectRows(vietnamese, Stage::Words,
             {
                 {"the dictionary joins syllables", "Xin chào các bạn.", "xin_chào các_bạn"},
                 {"the likeliest classes choose", "Tôi là học sinh giỏi.", "tôi là học_sinh giỏi"},
                 {"a syllable that it lacks is a word", "Đẹp quá lắm", "đẹp quá lắm"},
                 {"capitals of every kind are made small", "ĐẸP HÀ NỘI", "đẹp hà_nội"},
                 {"a comma ends a run", "xin, chào", "xin chào"},
                 {"a number of two digits is read as one", "tôi 25 10 21 34 15 60",
                  "tôi hai mươi lăm mười hai mươi mốt ba mươi tư mười lăm sáu mươi"},
                 {"other numbers digit by digit", "5 125", "năm một hai năm"},
             });
}

TEST(Vietnamese, SyllablesAndTones) {
  FrontEnd vietnamese = Locale("vi_VN");
  // Tone 9 marks the syllables read as English; the Vietnamese ones carry 1 to 6, matching the
  // digit in the vowel's name. The word "a" depends on its neighbours: ey between plan and trip,
  // a1 between two tôi.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Tôi là học sinh.", "tôi=t oo1 j :1 | là=l a2 :2 | học_sinh=h o6 k :6 . s i1 nh :1"},
      // Not in the lexicon: the letter rules, which see ạ as U+0183 and ề as U+01AD.
      {"lạ về", "lạ=l a6 :6 | về=v ee2 :2"},
      {"Hello Hà Nội", "hello=h eh :9 . l ow0 :9 | hà_nội=h a2 :2 . n oo6 j :6"},
      {"plan a trip", "plan=p l ae n :9 | a=ey :9 | trip=t r ih p :9"},
      {"tôi a tôi", "tôi=t oo1 j :1 | a=a1 :1 | tôi=t oo1 j :1"},
      {"ta let's", "ta=t a1 :1 | let's=l eh t s :9"},
      {"xin-chào", "xin=s i1 n :1 | chào=c a2 w :2"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(PrintTones(vietnamese, text), expected) << text;
}

// Each word's phonemes, with a "." after those that end a syllable of its reading, and "(marked)"
// when its reading marked any.
std::string PrintMarks(FrontEnd& frontEnd, std::string_view text) {
  ILanguage& language = frontEnd.language();
  if (!AnalyseOneSentence(language, text)) return "error";
  const CLanguageData& data = language.GetLanguageData();
  std::string printed;
  for (const CWord& word : language.GetUtterance().words()) {
    if (!printed.empty()) printed += " | ";
    printed += word.text() + "=";
    for (const CPhoneme& phoneme : word.phonemes()) {
      printed += " " + std::string(data.phonemeSet().NameOf(phoneme.id).value_or("?"));
      if (phoneme.boundaryAfter) printed += " .";
    }
    if (word.syllableHint == SyllableHint::Marked) printed += " (marked)";
  }
  frontEnd.labels().Finalize();
  language.CleanText();
  return printed;
}

// The readings mark where a syllable ends: between the syllables of a word, and after an English
// word from the lexicon or a spelled letter, but not after one from the letter rules.
TEST(Vietnamese, SyllableEndsInTheReadings) {
  FrontEnd vietnamese = Locale("vi_VN");
  // "hello" has a single mark, after its last phoneme, yet PrintTones shows it as two syllables.
  // The marks alone therefore do not give the division inside an English word.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Học sinh", "học_sinh= h o6 k . s i1 nh (marked)"},
      {"tôi", "tôi= t oo1 j"},
      {"Hello", "hello= h eh l ow0 . (marked)"},
      {"plan a trip", "plan= p l ae n | a= ey . (marked) | trip= t r ih p"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(PrintMarks(vietnamese, text), expected) << text;
}

TEST(Vietnamese, EnglishOrPlainVietnamese) {
  // Hyphens and underscores split a word into parts: tam-ta is two plain syllables and not
  // English, while ta- leaves an empty last part and is. A digit or an accented letter, as in ta1
  // or tôi, makes the answer false.
  const std::pair<std::string_view, bool> words[] = {
      {"ta", false},   {"nghieng", true}, {"tam", false},    {"an", true},      {"quang", false},
      {"let's", true}, {"LET'S", true},   {"tam_ta", false}, {"tam-ta", false}, {"ta's", true},
      {"ta-", true},   {"hello", true},   {"ta1", false},    {"tôi", false},    {"", false},
  };
  for (const auto& [word, english] : words) EXPECT_EQ(LooksEnglish(word), english) << word;
  EXPECT_TRUE(IsPlainSyllable("ngoanh"));
  EXPECT_FALSE(IsPlainSyllable("zap"));
}

TEST(Vietnamese, LettersForTheModel) {
  using namespace std::string_literals;
  // Three-byte small letters become two-byte ones, and some three-byte capitals become two zero
  // bytes. The s suffix is needed on those rows: built from a plain literal, the string would end
  // at its first zero byte and the comparison would miss the rest.
  const std::pair<std::string_view, std::string> cases[] = {
      {"việt", "vi\u01B9t"}, {"về", "v\u01AD"},  // no zero bytes for ề
      {"ăn", "ăn"},          {"ta3ng", "ta"},    // it stops at any other character
      {"VIỆT", "VI\0\0T"s},  {"ẢNH", "\0\0NH"s}, {"TỶ", "T\0\0"s}, {"ẠI", ""},  // Ạ and Ề stop it
      {"VỀ", "V"},
  };
  for (const auto& [syllable, input] : cases) EXPECT_EQ(ModelInput(syllable), input) << syllable;
}

TEST(Vietnamese, Letters) {
  EXPECT_EQ(LetterLength("\u1EA1"), 3u);
  EXPECT_EQ(LetterLength("\u1EA0"), 0u);
  // A length of zero means that the letter is not accepted, which agrees with ModelInput stopping
  // at Ạ and Ề above.
  EXPECT_EQ(LetterLength("\u1EC0"), 0u);
  EXPECT_EQ(LetterLength("\u01A1"), 2u);
  EXPECT_EQ(LetterLength("_"), 1u);
  // The first two bytes of a three-byte letter: a cut-off sequence gives zero, not a length beyond
  // the end of the text.
  EXPECT_EQ(LetterLength("\xE1\xBA"), 0u);
  EXPECT_EQ(LowerSyllable("\u0110\u1EB6NG"), "\u0111\u1EB7ng");
  // Lowering ends at the hyphen, and the rest is returned unchanged.
  EXPECT_EQ(LowerSyllable("HÀ-NỘI"), "hà-NỘI");
}

TEST(Vietnamese, AbbreviationsBeforeAFullStop) {
  // The text is what stands before the full stop, and its last word decides: "ông Dr" keeps the
  // sentence open, "ông Tp" ends it. A final number and an empty text also give false.
  const std::pair<std::string_view, bool> texts[] = {
      {"ông Dr", false},  {"GOV", false},  {"ông Tp", true},
      {"nhà hàng", true}, {"số 5", false}, {"\u0111\u01B0\u1EDDng", true},
      {"ms", false},      {"", false},
  };
  for (const auto& [text, ends] : texts) EXPECT_EQ(FullStopEndsSentence(text), ends) << text;
  FrontEnd vietnamese = Locale("vi_VN");
  ExpectRows(
      vietnamese, Stage::Sentences,
      {{"a full stop after an abbreviation", "Gặp Dr. Hà. Xin chào.", "Gặp Dr. Hà. || Xin chào."}});
}

TEST(Vietnamese, SentenceTypes) {
  const std::pair<std::string_view, _eTypeSentence> cases[] = {
      {"Xin chào?", _eTypeSentence::Question},
      {"Xin!chào.", _eTypeSentence::Statement},
      {"Xin chào", _eTypeSentence::Statement},
  };
  for (const auto& [text, type] : cases) {
    // A new front end for each case, since this loop never clears the text. The type is already
    // known after SentenceBreak, without Process.
    FrontEnd vietnamese = Locale("vi_VN");
    ILanguage& language = vietnamese.language();
    ASSERT_EQ(language.InputText(text), kResultOk);
    ASSERT_EQ(language.SentenceBreak(), kResultOk);
    EXPECT_EQ(language.GetUtterance().sentence().type, type) << text;
  }
}

// The toy break trees place a short break after "xin chào" alone.
TEST(Vietnamese, PhraseBreaks) {
  FrontEnd vietnamese = Locale("vi_VN");
  ExpectRows(vietnamese, Stage::Phrases,
             {
                 {"a short break", "Xin chào các bạn.", "[xin_chào:1] [các_bạn]"},
                 {"none", "Tôi là học sinh.", "[tôi là học_sinh]"},
             });
  // The replacement keeps one dictionary entry and no break leaves: xin_chào is still joined, but
  // no break is placed. With an empty file even the words fail.
  FrontEnd onlyTheDictionary =
      Locale("vi_VN", {}, {{"tree.0.txt", "0=xin 1=chào -> \"2 1 1A BF000000 \"\n"}});
  ExpectRows(onlyTheDictionary, Stage::Phrases, {{"no scores", "Xin chào.", "[xin_chào]"}});
  FrontEnd withoutTrees = Locale("vi_VN", {}, {{"tree.0.txt", ""}});
  ExpectRows(withoutTrees, Stage::Words, {{"no dictionary", "Xin chào.", "error 15054"}});
}

TEST(Vietnamese, Labels) {
  FrontEnd vietnamese = Locale("vi_VN");
  const std::string queue = vietnamese.Print(Stage::Queue, "Tôi là học sinh?");
  // The label of h in học: tones 2, 6 and 1 of the syllables before, at and after it stand in A, B
  // and C. H:4=3 counts four syllables in three words, as học_sinh is one word.
  EXPECT_THAT(queue, testing::HasSubstr(
                         "l^a2-h+o6=k@1_3/A:2_X_2/B:6-X-3@1-2&3-2#1-1$1-1!0-0;0-0|o6/C:1+X+3/D:C1_1"
                         "/E:C0+2@3+1&1+1#0+0/F:X_X/G:X_X/H:4=3^1=1|Q/I:X=X/J:4+3-1\n"));
  EXPECT_THAT(queue, testing::StartsWith("X^X-pau+t=oo1@X_X/"));
}

// A dictionary leaf of a length that does not fit, or of no class, is as good as none.
TEST(Vietnamese, DamagedDictionary) {
  FrontEnd vietnamese = Locale("vi_VN", {},
                               {{"tree.0.txt",
                                 "0=tôi -> \"9 1 10 BF000000 \"\n"
                                 "0=là -> \"1 1 7F BF000000 \"\n"
                                 "0=xin -> \"0 0 \"\n"
                                 "0=LPB -> 1.0\n"}});
  ExpectRows(vietnamese, Stage::Tags, {{"", "tôi là xin", "tôi/C11 xin/C11"}});
}

}  // namespace
}  // namespace zuv::test
