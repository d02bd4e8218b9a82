/*
 * Follows Japanese text from dictionary words through readings and phrases to labels, then calls
 * the kana functions and the dictionary reader directly. The later stages build on the words, so a
 * change in how kana are cut can move their rows too. Some tests replace a data file by name;
 * depending on the file, the damage shows as an error code in the print or as an exception while
 * the front end is built.
 */
#include "frontend/pipeline/rows.h"
#include "languages/japanese/kana.h"
#include "languages/japanese/kana_dictionary.h"
#include "languages/locale_front_end.h"
#include "voicekit/language/kana_dictionary.h"

namespace zuv::test {
namespace {

TEST(Japanese, KanaWords) {
  FrontEnd japanese = Locale("ja_JP");
  ExpectRows(japanese, Stage::Words,
             {
                 {"the cheapest chain of dictionary words, in katakana", "わたしはすしがすきです。",
                  "ワタシ ハ スシ ガ スキ デス"},
                 {"kana that no word starts with are one unknown word", "ねこぱぴ", "ネコ パピ"},
                 {"an iteration mark repeats the kana before it", "かゝ", "カカ"},
                 {"a voiced one voices it", "すゞ", "スズ"},
                 {"three marks repeat three kana", "かきくゝゝゝ", "カキクカキク"},
                 {"marks of different kinds act one by one", "かきゝゞ", "カキキギ"},
                 {"a combining mark is composed", "か\u3099", "ガ"},
                 {"kanji are read run by run", "日本語", "日本語"},
                 {"numbers are written in kanji", "2023", "二千二十三"},
                 {"after a leading zero, digit by digit", "05", "〇五"},
             });
}

TEST(Japanese, Readings) {
  FrontEnd japanese = Locale("ja_JP");
  // A final consonant counts as a syllable here, so 한국 has four: two open ones, each followed by
  // its final.
  ExpectRows(japanese, Stage::Syllables,
             {
                 {"each kana a syllable", "ねこ", "n e . k o"},
                 {"a small kana joins the one before", "きょう", "ky o . u"},
                 {"a kanji reading gives its own syllables", "日本語", "n i . h o . N . g o"},
                 {"and so do numbers", "15", "j u . H . g o"},
                 {"a Hangul final is a syllable of its own", "한국", "h A . N . g U . g"},
                 {"and moves to a silent initial after it", "밖에", "p A . g . k E"},
                 {"a silent initial carries nothing at the start", "아", "A"},
                 {"capitals are spelled", "TV", "t I . b u . i"},
                 {"small letters are read by the letter rules", "cat", "k a . t"},
             });
  // Each dot becomes a word of its own and opens the phrase that holds the name after it.
  ExpectRows(japanese, Stage::Phrases,
             {{"a web address: its names are Latin words, each dot is ドット",
               "ねこ www.example.com", "[ネコ www:2] [ドット example:2] [ドット com:2]"}});
  ExpectRows(japanese, Stage::Phones,
             {{"and all are said", "www.example.com",
               "w w w ; | d o Q t o | e k a m p r e ; | d o Q t o | k o m"}});
}

TEST(Japanese, AByteWithoutAMoveEndsTheSentence) {
  // Just capitals have a forward move, so gan stops at its first letter, while TV does not depend
  // on this table.
  FrontEnd forwards =
      Locale("ja_JP", {},
             {{"pronounceability.txt", "forward [A-Z] -> => accept\nbackward any -> => reject\n"}});
  ExpectRows(forwards, Stage::Syllables,
             {
                 {"the g of gan has no move forwards", "ねこ gan", "error 15042"},
                 {"capitals are still spelled", "ねこ TV", "n e . k o | t I . b u . i"},
             });
  // A forward reject does not settle the word: the backward pass follows and starts from the end,
  // which is why n is the letter that fails.
  FrontEnd backwards =
      Locale("ja_JP", {},
             {{"pronounceability.txt", "forward any -> => reject\nbackward [A-Z] -> => accept\n"}});
  ExpectRows(backwards, Stage::Syllables,
             {{"the n of gan has none backwards", "ねこ gan", "error 15043"}});
}

TEST(Japanese, PhrasesAndLabels) {
  FrontEnd japanese = Locale("ja_JP");
  ExpectRows(japanese, Stage::Phrases,
             {
                 {"a particle before a noun breaks, and short breaks become long",
                  "わたしはすしがすきです。", "[ワタシ ハ:2] [スシ ガ:2] [スキ デス]"},
                 {"a comma breaks", "ねこ、いぬ", "[ネコ:2] [イヌ]"},
             });
  // One label for each of the four phonemes and for the silence at both ends. The phoneme itself
  // stands between - and +, with two neighbours on each side and x where there is none. After /A:
  // come the syllable count and the place from front and back: 2_1_2 for ne, 2_2_1 for ko.
  ExpectRows(japanese, Stage::Queue,
             {{"one word of two syllables", "ねこ",
               "x^x-sil+n=e/A:x_x_x@x_x&x/B:x-x-x/F:x-x/G:x+x/H:x=x=x/I:x\n"
               "x^sil-n+e=k/A:2_1_2@2_0&1/B:1-0-1/F:0-0/G:0+0/H:1=1=0/I:0\n"
               "sil^n-e+k=o/A:2_1_2@2_0&1/B:1-0-1/F:0-0/G:0+0/H:1=1=0/I:0\n"
               "n^e-k+o=sil/A:2_2_1@2_1&0/B:1-0-1/F:0-0/G:0+0/H:1=1=0/I:0\n"
               "e^k-o+sil=x/A:2_2_1@2_1&0/B:1-0-1/F:0-0/G:0+0/H:1=1=0/I:0\n"
               "k^o-sil+x=x/A:x_x_x@x_x&x/B:x-x-x/F:x-x/G:x+x/H:x=x=x/I:x\n"}});
}

TEST(Japanese, KanaSpelling) {
  using namespace japanese;
  // A run of marks copies as a block as many kana as stand before it, here two, and the mark left
  // over repeats the last kana.
  EXPECT_EQ(ExpandIterationMarks("かきゝゝゝ"), "かきかきき");
  EXPECT_EQ(ExpandIterationMarks("かゝゝゝゝ"), "かかかかか");
  // A block has at most three kana: four marks give くけこ and then one more こ.
  EXPECT_EQ(ExpandIterationMarks("かきくけこゝゝゝゝ"), "かきくけこくけここ");
  EXPECT_EQ(ExpandIterationMarks("人々"), "人人");
  // A mark with nothing before it is dropped, and ゞ after a kana that has no voiced form repeats
  // it unchanged.
  EXPECT_EQ(ExpandIterationMarks("ゝあゞ"), "ああ");
  // A sound mark that the kana cannot take, as on あ, disappears.
  EXPECT_EQ(ComposeSoundMarks("あ\u3099ウ\u3099ワ\u3099ハ\u309A"), "あヴヷパ");
  EXPECT_EQ(ComposeSoundMarks("ゝ\u3099"), "ゝ");
  EXPECT_EQ(VoicedKana(U'っ'), U'っ');
}

TEST(Japanese, DamagedDictionaries) {
  // The bounds 100 and 2000 are the costs that bytes 0 and 255 stand for; classes are numbered in
  // the order of their lines.
  const Bytes good = voicekit::CompileKanaDictionary(
      "costs 100 2000\nclass noun 16 60\nclass particle 17 90\nword ねこ noun 60\n"
      "word ネコ particle 30\nword は particle 10\n");
  const std::optional<japanese::KanaModel> model = japanese::KanaModel::Read(good);
  // Has to be an ASSERT, as the lines below dereference the model.
  ASSERT_TRUE(model);
  // Both readings of ねこ, hiragana and katakana alike; a cost byte scales between the bounds.
  const auto found = model->Find("ネコ", 2);
  ASSERT_EQ(found.size(), 2u);
  // A byte c costs 100 + c * 1900 / 255, rounded down: 60 adds 447 and 30 adds 223. Comparing the
  // sum leaves the order of the two entries open.
  EXPECT_EQ(found[0].cost + found[1].cost, 100u + 447u + 100u + 223u);

  Bytes longer = good;
  longer.push_back(0);
  EXPECT_FALSE(japanese::KanaModel::Read(longer)) << "a length field that is off by one";
  Bytes badClass = good;
  // An entry has 8 bytes and begins with its class. The two entries of two kana come last, so the
  // first of them starts 16 bytes before the end. The classes are 0 and 1, which makes 2 the
  // smallest bad id.
  badClass[badClass.size() - 2 * 8] = 2;  // the class of the first two-kana entry
  EXPECT_FALSE(japanese::KanaModel::Read(badClass)) << "a class id beyond the classes";
  EXPECT_FALSE(japanese::KanaModel::Read(ByteSpan(good).first(20)));

  // Faults in these two files are found while the front end is built, so there is no print to
  // compare.
  EXPECT_THROW(Locale("ja_JP", {}, {{"kana_dictionary.txt", ""}}), std::runtime_error);
  EXPECT_THROW(Locale("ja_JP", {}, {{"tree.1.txt", "0=0 1=@@@edge=O -> 1.0,0.5\n"}}),
               std::runtime_error);
}

}  // namespace
}  // namespace zuv::test
