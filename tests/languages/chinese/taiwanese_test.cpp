/*
 * Puts Taiwanese Mandarin texts through a zh_TW front end and compares tags, phones, syllables and
 * phrases row by row, then looks for one phone context in the labels. Each test creates its own
 * front end. The tone rows depend on the neighbouring words and their tags, so a change to the
 * dictionary or the tags can alter them too.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

TEST(Taiwanese, WordsAndTags) {
  FrontEnd taiwanese = Locale("zh_TW");
  ExpectRows(taiwanese, Stage::Tags,
             {
                 {"the dictionary cuts a run", "我們是學生", "我們/Pro 是/V 學生/Na"},
                 {"defaults of words without readings", "自由自在電腦", "自由自在/Id 電腦/Na"},
                 {"unknown characters are dropped", "鑫學生", "學生/Na"},
                 {"a Latin word", "OK", "OK/FW"},
                 {"numbers", "3個", "三/Num 個/Nf"},
             });
}

TEST(Taiwanese, ToneRules) {
  FrontEnd taiwanese = Locale("zh_TW");
  // In 我一個 the tone i2 follows from the fourth tone of 個, although 個 itself is printed with the
  // neutral e5, so 一 must be judged by the tone 個 had before it was weakened. 一 before 天 gives i4
  // after a pronoun but stays i1 after the numeral 十.
  ExpectRows(taiwanese, Stage::Phones,
             {
                 {"bu before a fourth tone", "不是", "b u2 | sh i4"},
                 {"bu before another tone", "不吃", "b u4 | ch i1"},
                 {"yi before a measure word of the fourth tone", "我一個", "w o3 | y i2 | g e5"},
                 {"yi before one of another tone", "我一天", "w o3 | y i4 | t ian1"},
                 {"yi before hao", "我一號", "w o3 | y i1 | h ao4"},
                 {"yi after a numeral", "十一天", "sh i2 | y i1 | t ian1"},
                 {"ge after a pronoun", "我個", "w o3 | g e5"},
                 {"ge after a verb", "吃個", "ch i1 | g e4"},
                 {"weihe at the start", "為何", "w ei4 h e2"},
                 {"weihe after a word", "好為何", "h ao3 | w ei2 h e2"},
                 {"wei before a pronoun", "為我", "w ei4 | w o3"},
                 {"zhi as a measure word", "只", "zh i1"},
             });
}

TEST(Taiwanese, Syllables) {
  FrontEnd taiwanese = Locale("zh_TW");
  // The prefix is the character code of the tone digit, so 50 is '2' for x ve2. Both syllables of
  // hello carry 57, which is '9', whatever their stress.
  ExpectRows(taiwanese, Stage::Syllables,
             {
                 {"a vowel closes its syllable", "學生", "50:x ve2 . 49:sh eng1"},
                 {"Latin vowels carry 9", "hello", "57:hh ah0 . 57:l ow1"},
             });
}

TEST(Taiwanese, Phrases) {
  FrontEnd taiwanese = Locale("zh_TW");
  // Eight words are split into five and three. In the last row the break would fall between 學生 and
  // 的, and it moves one word on, so that 的 closes the first phrase as its sixth word.
  ExpectRows(
      taiwanese, Stage::Phrases,
      {
          {"a short stretch gets no break", "我們是學生", "[我們 是 學生]"},
          {"candidates in short phrases are dropped, a long one keeps its break",
           "學生學生老師學生老師學生老師學生", "[學生 學生 老師 學生 老師:1] [學生 老師 學生]"},
          {"a candidate before de moves behind it", "學生學生學生學生學生的喜歡喜歡喜歡",
           "[學生 學生 學生 學生 學生 的:1] [喜歡 喜歡 喜歡]"},
      });
}

TEST(Taiwanese, Labels) {
  FrontEnd taiwanese = Locale("zh_TW");
  const std::string lines = PrintText(taiwanese.language(), Stage::Queue, "學生");
  EXPECT_NE(lines.find("-x+ve2="), std::string::npos) << lines;
}

}  // namespace
}  // namespace zuv::test
