/*
 * Follows Mandarin texts through the front end, comparing what each stage prints: sentences,
 * words, tags, phones, syllables, phrases and the final queue as labels or XML. Most tests hand
 * ExpectRows a table of name, input and expected print. The sentence types are the exception: that
 * test drives the language object by hand and reads the utterance. Later stages build on earlier
 * ones, so a change to word cutting or tones can also show up in the phrase, label and XML tests.
 */
#include "frontend/pipeline/rows.h"
#include "languages/locale_front_end.h"

namespace zuv::test {
namespace {

TEST(Mandarin, Words) {
  FrontEnd mandarin = Locale("zh_CN");
  // A number gives one word per Han character. 1005 becomes 一 千 零 五, with a single 零 for its two
  // zeros, and 2024 before 年 is read as a quantity, not digit by digit. The full stop of the first
  // row leaves no word behind.
  ExpectRows(mandarin, Stage::Words,
             {
                 {"the dictionary cuts a run", "我们是中国人。", "我们 是 中国人"},
                 {"a longer word wins", "北京大学的学生", "北京大学 的 学生"},
                 {"an idiom hides the words inside it", "一心一意", "一心一意"},
                 {"unknown characters are dropped", "我们鑫是", "我们 是"},
                 {"numbers are read in Han characters", "3个 1005 2024年",
                  "三 个 一 千 零 五 二 千 零 二 十 四 年"},
                 {"Latin words", "我喜欢 WiFi", "我 喜欢 WiFi"},
                 {"a web address", "www.baidu.com", "www 点 baidu 点 com"},
             });
}

TEST(Mandarin, Tags) {
  FrontEnd mandarin = Locale("zh_CN");
  ExpectRows(mandarin, Stage::Tags,
             {
                 {"tags of the dictionary", "我们是中国人", "我们/R 是/V 中国人/N"},
                 {"names and idioms", "毛泽东", "毛泽东/NH"},
                 {"the tree corrects a tag", "三天", "三/M 天/Q"},
                 {"a Latin word", "OK", "OK/L"},
             });
}

TEST(Mandarin, Readings) {
  FrontEnd mandarin = Locale("zh_CN");
  // A bar separates words and a blank separates phones, so the three characters of 中国人 form one
  // group of six phones. CCTV is read letter by letter, two phones for each.
  ExpectRows(mandarin, Stage::Phones,
             {
                 {"readings", "我们是中国人。", "w o3 m en5 | sh i4 | zh ong1 g uo2 r en2"},
                 {"a polyphone tree", "长大", "zh ang3 | d a4"},
                 {"a Latin word from the lexicon", "hello", "hh ah0 l ow1"},
                 {"a word without a vowel is spelled", "CCTV", "s iy1 s iy1 t iy1 v iy1"},
             });
}

TEST(Mandarin, Tones) {
  FrontEnd mandarin = Locale("zh_CN");
  // A third tone changed before another third tone is written as 6, which keeps it apart from a
  // real second tone. Only a 3 causes the change: in 展览馆 the middle syllable becomes 6 before 馆,
  // so the first one no longer stands before a 3 and keeps its own. 小老虎 works the same way across
  // a word boundary, which needs the later word to be changed before the earlier one.
  ExpectRows(mandarin, Stage::Phones,
             {
                 {"yi before a fourth tone", "一个", "y i2 | g e4"},
                 {"yi before another tone", "一天", "y i4 | t ian1"},
                 {"yi keeps its tone at the end", "十一", "sh i2 | y i1"},
                 {"yi between two equal verbs", "看一看", "k an4 | y i5 | k an4"},
                 {"yi after an arithmetic sign", "加一", "j ia1 | y i1"},
                 {"yi in an idiom keeps what the idiom says", "一心一意", "y i4 x in1 y i2 y i4"},
                 {"bu before a fourth tone", "不是", "b u2 | sh i4"},
                 {"bu before another tone", "不吃", "b u4 | ch i1"},
                 {"bu at the end", "好不", "h ao3 | b u4"},
                 {"bu between a word and its repetition", "好不好", "h ao3 | b u5 | h ao3"},
                 {"bing bu before a fourth tone", "并不是", "b ing4 b u2 | sh i4"},
                 {"two third tones", "你好", "n i6 h ao3"},
                 {"three third tones", "展览馆", "zh an3 l an6 g uan3"},
                 {"a third tone before a word's", "我买", "w o6 | m ai3"},
                 {"but not before zhi", "我只", "w o3 | zh i3"},
                 {"the next word's tones are already changed", "小老虎", "x iao3 | l ao6 h u3"},
                 {"the tone tree", "东西", "d ong1 x i5"},
                 {"a doubled name", "妈妈", "m a1 m a5"},
             });
}

TEST(Mandarin, Syllables) {
  FrontEnd mandarin = Locale("zh_CN");
  // The number before the colon is the character code of the tone digit: 54 is '6' for n i6 and 49
  // is '1' for h ua1. In the Latin word the unstressed ah0 gets 55, which is '7', and the stressed
  // ow1 gets 56, which is '8'.
  ExpectRows(mandarin, Stage::Syllables,
             {
                 {"a syllable for each character, with its tone", "你好", "54:n i6 . 51:h ao3"},
                 {"er joins its syllable", "花儿", "49:h ua1 RR"},
                 {"Latin vowels carry 7, 8 or 9", "hello", "55:hh ah0 . 56:l ow1"},
             });
}

TEST(Mandarin, Sentences) {
  FrontEnd mandarin = Locale("zh_CN");
  // Whether a mark ends a sentence depends on what follows it. The ASCII mark in 好!ok does not
  // split, but the same mark before a blank does. The full stop splits after "3." and not after
  // "Mr.", since only the first follows a digit. The run of 300 letters is cut at 256, which
  // leaves 44 for the second sentence.
  ExpectRows(mandarin, Stage::Sentences,
             {
                 {"an ideographic full stop ends before itself", "你好。我们", "你好 || 我们"},
                 {"punctuation does not start a sentence", "，，   \u2026\u2026我们", "我们"},
                 {"three dots are skipped, two are not", "...我们 ..我们", "我们 ..我们"},
                 {"a full-width question mark ends after itself", "好吗？好", "好吗？ || 好"},
                 {"an ASCII one before a Han character", "好吗?好 好!ok 好! ok",
                  "好吗? || 好 好!ok 好! || ok"},
                 {"a full stop after a digit and a blank", "3. 我们 Mr. 李", "3. || 我们 Mr. 李"},
                 {"no full stop between digits", "3.5 我们", "3.5 我们"},
                 {"256 letters without a blank", std::string(300, 'a'),
                  std::string(256, 'a') + " || " + std::string(44, 'a')},
                 {"invalid UTF-8", "好\xff", "error 12106"},
             });
}

TEST(Mandarin, SentenceTypes) {
  // When two marks close a sentence the later one decides, so ?! is an exclamation. Dots do not
  // count as such a mark, and ?... stays a question.
  const std::pair<std::string_view, _eTypeSentence> cases[] = {
      {"好吗\uFF1F", _eTypeSentence::Question},  {"好吗?!", _eTypeSentence::Exclamation},
      {"好吗?...", _eTypeSentence::Question},    {"好。", _eTypeSentence::Statement},
      {"好\uFF01", _eTypeSentence::Exclamation},
  };
  for (const auto& [text, type] : cases) {
    // A new front end for each case keeps the text and utterance of the previous one out of the
    // result. The sentence type can be read only after the input has been closed with
    // SentenceBreak and processed.
    FrontEnd mandarin = Locale("zh_CN");
    ILanguage& language = mandarin.language();
    language.InputText(text);
    language.SentenceBreak();
    ASSERT_EQ(language.Process(), kResultOk);
    EXPECT_EQ(language.GetUtterance().sentence().type, type) << text;
  }
}

TEST(Mandarin, Phrases) {
  FrontEnd mandarin = Locale("zh_CN");
  // The number behind a colon is the break after that phrase, and these sentences end in 2 even
  // without a closing mark. The ten words of the long row are split after the sixth with a break
  // of 4, while the five words of the short row stay together.
  ExpectRows(
      mandarin, Stage::Phrases,
      {
          {"a comma pauses", "你好，我们是学生吗？", "[你好:1] [我们 是 学生 吗:2]"},
          {"the prosody tree breaks before 但是", "好但是", "[好:1] [但是:2]"},
          {"a long stretch gets a predicted break", "我们今天很喜欢学习汉语和中国人的北京大学",
           "[我们 今天 很 喜欢 学习 汉语:4] [和 中国人 的 北京大学:2]"},
          {"a short stretch gets none", "我们喜欢汉语和北京", "[我们 喜欢 汉语 和 北京:2]"},
          {"a Latin run gets a short break before it", "我们 喜欢 学习 打开 WiFi 点 com 好",
           "[我们 喜欢 学习 打开:1] [WiFi 点 com 好:2]"},
      });
}

TEST(Mandarin, Labels) {
  FrontEnd mandarin = Locale("zh_CN");
  constexpr std::string_view kEdge =
      "@X_X/A:X_X_X/B:X-X-X@X-X&X-X#X-X$X-X!X-X;X-X|X/C:X+X+X/D:X_X/E:X+X@X+X&X+X#X+X/F:X_X/G:X_X"
      "/H:X=X^X=X|X/I:X=X/J:X+X-X\n";
  // The expected text is four labels: the opening pau, h, ao3 and the closing pau. Both pau labels
  // share kEdge, where the fields hold X because a pause has no syllable to describe. The two
  // phones of 好 differ only in their neighbours and in their position, 1_2 against 2_1.
  const std::string one = std::string("X^X-pau+h=ao3") + std::string(kEdge) +
                          "X^pau-h+ao3=pau@1_2/A:X_X_X/B:3-X-2@1-1&1-1#1-1$1-1!0-0;0-0|ao3/C:X+X+X/"
                          "D:X_X/E:A+1@1+1&1+1#0+0/F:X_X/G:X_X/H:1=1^1=1|S/I:X=X/J:1+1-1\n"
                          "pau^h-ao3+pau=X@2_1/A:X_X_X/B:3-X-2@1-1&1-1#1-1$1-1!0-0;0-0|ao3/C:X+X+X/"
                          "D:X_X/E:A+1@1+1&1+1#0+0/F:X_X/G:X_X/H:1=1^1=1|S/I:X=X/J:1+1-1\n" +
                          "h^ao3-pau+X=X" + std::string(kEdge);
  ExpectRows(mandarin, Stage::Queue, {{"one syllable", "好。", one}});

  // Prosodic words of three syllables (a word of one joins the next) and of one, in a question.
  const std::string lines = PrintText(mandarin.language(), Stage::Queue, "好学生吗？");
  // Each fragment starts with the tone and ends with two pairs of positions, counted from the
  // front and from the back. 好 has tone 3 and is 1-3 in its prosodic word and 1-4 in the phrase. 吗
  // has tone 5, is alone in its word, 1-1, and last in the phrase, 4-1.
  for (const std::string_view syllable :
       {"B:3-X-2@1-3&1-4", "B:2-X-2@2-2&2-3", "B:1-X-2@3-1&3-2", "B:5-X-2@1-1&4-1"}) {
    EXPECT_NE(lines.find(syllable), std::string::npos) << syllable;
  }
  // The statement above carries S in this place. A question must carry Q, and no label of it may
  // carry P.
  EXPECT_NE(lines.find("|Q/I:"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("|P/I:"), std::string::npos) << lines;
}

TEST(Mandarin, XmlWithTagsAndSyllables) {
  FrontEnd mandarin = Locale("zh_CN", {{"_synthesis_type", "UC_M"},
                                       {"_XML_Show_PoS", "true"},
                                       {"_XML_Show_SyllableBoundary", "true"},
                                       {"_DB_domain", "domain=\"news\""}});
  // The two dots in the alias have different causes: the one before sh is the requested syllable
  // boundary, and the last one closes the sentence.
  ExpectRows(mandarin, Stage::Queue,
             {{"a tag and a syllable boundary", "学生",
               "<s domain=\"news\">\n <div text=\"学生\" POS=\"N\">\n  <phoneme "
               "alias=\"x|ve2|.sh|eng1|.\" alphabet=\"custom\">学生</phoneme>\n </div>\n</s>\n"}});
}

TEST(Mandarin, Xml) {
  FrontEnd mandarin = Locale("zh_CN", kPortVoice);
  // The pause is written as the last part of the alias: a colon for the comma, a question mark or
  // full stop at the end of the sentence. The 300 ms break in the middle adds sil_duration and a
  // comma, but the 400 ms break at the end leaves no duration behind.
  ExpectRows(
      mandarin, Stage::Queue,
      {
          {"a short pause and a question", "你好，好吗？",
           "<s>\n <div text=\"你好\">\n  <phoneme alias=\"n|i6|h|ao3|:\" alphabet=\"custom\">"
           "你好</phoneme>\n </div>\n <div text=\"好\">\n  <phoneme alias=\"h|ao3|\" "
           "alphabet=\"custom\">好</phoneme>\n </div>\n <div text=\"吗\">\n  <phoneme "
           "alias=\"m|a5|?\" alphabet=\"custom\">吗</phoneme>\n </div>\n</s>\n"},
          {"a break in the middle; the sentence's long break takes the place of one at its end",
           "<speak>我们<break time=\"300ms\"/>好<break time=\"400ms\"/></speak>",
           "<s>\n <div text=\"我们\" sil_duration=\"300\">\n  <phoneme alias=\"w|o3|m|en5|,\" "
           "alphabet=\"custom\">我们</phoneme>\n </div>\n <div text=\"好\">\n  <phoneme "
           "alias=\"h|ao3|.\" alphabet=\"custom\">好</phoneme>\n </div>\n</s>\n"},
      });
}

}  // namespace
}  // namespace zuv::test
