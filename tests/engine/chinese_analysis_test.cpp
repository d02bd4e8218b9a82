// The analysis calls of the engine for Mandarin, Taiwanese Mandarin and Cantonese, over their toy
// data.
#include <gmock/gmock.h>

#include "engine/locale_engine.h"
#include "languages/registry.h"
#include "zuv/label_numbers.h"
#include "zuv/language_globals.h"

namespace zuv::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

std::string SourceFile(const std::string& path) { return voicekit::LoadText(SourcePath(path)); }

// The file with one of its lines left out.
std::string WithoutLine(std::string text, std::string_view line) {
  const size_t at = text.find(std::string(line) + "\n");
  EXPECT_NE(at, std::string::npos) << line;
  if (at != std::string::npos) text.erase(at, line.size() + 1);
  return text;
}

// The "Prosody" tree of the toy data, and a leaf that asks for the model pause after 学生.
const voicekit::LanguageSources kModelPauseAfterStudent = {
    {"tree.6.txt", SourceFile("data/zh_CN/tree.6.txt") + "0=Prosody 1=学生 -> \"1 8\"\n"}};

TEST(ChineseEngine, Mandarin) {
  LocaleEngine mandarin("zh_CN", kLanguageZhCnClass, false);
  ASSERT_EQ(mandarin.started(), kResultOk);
  EXPECT_EQ(mandarin.Ask(ENGINE_SentenceBreak, "你好。我们是学生吗？"), "你好\n我们是学生吗？\n");
  EXPECT_THAT(mandarin.Ask(ENGINE_Normalize, "我们是中国人"), HasSubstr("我们 是 中国人"));
  EXPECT_THAT(mandarin.Ask(ENGINE_PoSTag, "我们是中国人"), HasSubstr("我们/R 是/V 中国人/N"));
  EXPECT_THAT(mandarin.Ask(ENGINE_G2P, "你好"), HasSubstr("n i6 h ao3"));
  EXPECT_THAT(mandarin.Ask(ENGINE_PhraseBreak, "你好，我们是学生"),
              HasSubstr("你好/ShortPause 我们/NoPause"));
}

TEST(ChineseEngine, MandarinMarkup) {
  LocaleEngine mandarin("zh_CN", kLanguageZhCnClass, true);
  ASSERT_EQ(mandarin.started(), kResultOk);
  EXPECT_THAT(mandarin.Markup("你好"), HasSubstr("<phoneme alias=\"n|i6|h|ao3|.\""));
}

TEST(ChineseEngine, TaiwaneseAndCantonese) {
  LocaleEngine taiwanese("zh_TW", kLanguageZhTw, false);
  ASSERT_EQ(taiwanese.started(), kResultOk);
  EXPECT_THAT(taiwanese.Ask(ENGINE_PoSTag, "我們是學生"), HasSubstr("我們/Pro 是/V 學生/Na"));
  EXPECT_THAT(taiwanese.Ask(ENGINE_G2P, "不是"), HasSubstr("b u2 _ sh i4"));

  LocaleEngine cantonese("zh_HK", kLanguageZhHk, false);
  ASSERT_EQ(cantonese.started(), kResultOk);
  EXPECT_THAT(cantonese.Ask(ENGINE_PoSTag, "我係香港人"), HasSubstr("我/R 係/V 香港/N 人/N"));
  EXPECT_THAT(cantonese.Ask(ENGINE_G2P, "一行"), HasSubstr("J A1 T_C H O4 NG_C"));
}

// An SSML break makes no word of its own in these classes: before the first word it is dropped,
// and the sentence's last word ends in a long break whatever the markup asked for there.
TEST(ChineseEngine, SsmlBreaksMakeNoWords) {
  struct Case {
    const char* locale;
    _eTypeLanguage language;
    const char* phrases;  // of "<break/>你好"
  };
  for (const Case& c : {Case{"zh_CN", kLanguageZhCnClass, "你好/LongPause"},
                        Case{"zh_TW", kLanguageZhTw, "你/NoPause 好/NoPause"},
                        Case{"zh_HK", kLanguageZhHk, "你/NoPause 好/NoPause"}}) {
    LocaleEngine port(c.locale, c.language, true);
    ASSERT_EQ(port.started(), kResultOk);
    constexpr char kLeading[] = "<speak><break time=\"500ms\"/>你好</speak>";
    EXPECT_EQ(port.Ask(ENGINE_PhraseBreak, kLeading), c.phrases) << c.locale;
    EXPECT_THAT(port.Markup(kLeading), Not(HasSubstr("<break"))) << c.locale;
    EXPECT_THAT(port.Markup(kLeading), HasSubstr("<div text=\"你")) << c.locale;
  }

  LocaleEngine mandarin("zh_CN", kLanguageZhCnClass, true);
  ASSERT_EQ(mandarin.started(), kResultOk);
  constexpr char kTrailing[] = "<speak>你好我们<break time=\"250ms\"/></speak>";
  EXPECT_EQ(mandarin.Ask(ENGINE_PhraseBreak, kTrailing), "你好/NoPause 我们/LongPause");
  EXPECT_THAT(mandarin.Markup(kTrailing), Not(HasSubstr("<break")));
  // In the middle the pause stays, unless the "Prosody" tree decides that word's break.
  EXPECT_THAT(mandarin.Markup("<speak>你好<break time=\"500ms\"/>我们</speak>"),
              HasSubstr("<div text=\"你好\" sil_duration=\"500\">"));
  EXPECT_EQ(mandarin.Ask(ENGINE_PhraseBreak, "<speak>好<break time=\"500ms\"/>但是</speak>"),
            "好/ShortPause 但是/LongPause");
}

// A word whose reading names no phoneme of the set ends its sentence with 12134, and the analysis
// with it.
TEST(ChineseEngine, AWordWithoutPhonemesEndsTheSentence) {
  struct Case {
    const char* locale;
    _eTypeLanguage language;
    const char* entry;  // a reading of 鑫 that the phoneme set does not know
    const char* read;   // of 我
  };
  for (const Case& c :
       {Case{"zh_TW", kLanguageZhTw, "0=鑫 -> \"1 1 23 C0000000  zzz9\"\n", "w o3 ."},
        Case{"zh_HK", kLanguageZhHk, "0=鑫 -> \"1 1 22 C0000000  zzz9\"\n", "NG O5 ."}}) {
    const std::string tree = SourceFile("data/" + std::string(c.locale) + "/tree.txt");
    LocaleEngine engine(c.locale, c.language, false, {{"tree.txt", tree + c.entry}});
    ASSERT_EQ(engine.started(), kResultOk);
    EXPECT_EQ(engine.Ask(ENGINE_G2P, "我"), c.read) << c.locale;
    EXPECT_EQ(engine.Ask(ENGINE_G2P, "我鑫"), "") << c.locale;
    EXPECT_EQ(engine.Labels("我鑫"), "") << c.locale;
  }
}

// The short, long and edge pauses are pauses; the model pause 8 has no syllable, so its label line
// ends the sentence's labels with 12137. The markup names it like a phone.
TEST(ChineseEngine, AModelPauseEndsTheMandarinLabels) {
  LocaleEngine parametric("zh_CN", kLanguageZhCnClass, false, kModelPauseAfterStudent);
  ASSERT_EQ(parametric.started(), kResultOk);
  const std::string labels = parametric.Labels("学生好");
  EXPECT_THAT(labels,
              EndsWith("|eng1/C:3+X+2/D:X_X/E:N+2@1+1&1+1#0+0/F:A_1/G:X_X/H:2=1^1=1|P/I:X=X/"
                       "J:2+1-1\n"));
  EXPECT_THAT(labels, Not(HasSubstr("-sb+")));
  EXPECT_THAT(labels, Not(HasSubstr("-ao3+")));
  // A short pause is one.
  EXPECT_THAT(parametric.Labels("你好，我们"), HasSubstr("-pau+X=X@"));

  LocaleEngine port("zh_CN", kLanguageZhCnClass, true, kModelPauseAfterStudent);
  ASSERT_EQ(port.started(), kResultOk);
  EXPECT_THAT(port.Markup("学生好"), HasSubstr("alias=\"x|ve2|sh|eng1|sb|\""));
}

// The sentence type comes from the last mark; a byte that only ends like a full-width one skips
// that mark's whole width, so "?" before Ђ (whose last byte is that of 。) is passed over.
TEST(ChineseEngine, SentenceTypeSkipsAMarksWidth) {
  LocaleEngine port("zh_CN", kLanguageZhCnClass, true);
  ASSERT_EQ(port.started(), kResultOk);
  const std::pair<const char*, const char*> cases[] = {
      {"好!?Ђ", "alias=\"h|ao3|!\""},
      {"好!?丂", "alias=\"h|ao3|?\""},  // 丂 is three bytes wide, and the skip lands on "?"
      {"好\uFF1F", "alias=\"h|ao3|?\""},
  };
  for (const auto& [text, alias] : cases) EXPECT_THAT(port.Markup(text), HasSubstr(alias)) << text;
}

// A tone whose name the phoneme set lacks leaves its nucleus without a phoneme (id 0).
TEST(ChineseEngine, AToneWithoutAPhonemeEmptiesTheNucleus) {
  const std::string phones = SourceFile("data/zh_CN/phones.txt");
  LocaleEngine full("zh_CN", kLanguageZhCnClass, false);
  ASSERT_EQ(full.started(), kResultOk);
  EXPECT_EQ(full.Ask(ENGINE_G2P, "你好"), "n i6 h ao3 .");
  LocaleEngine lacking("zh_CN", kLanguageZhCnClass, false,
                       {{"phones.txt", WithoutLine(phones, "0x8017 i6")}});
  ASSERT_EQ(lacking.started(), kResultOk);
  EXPECT_EQ(lacking.Ask(ENGINE_G2P, "你好"), "n  h ao3 .");
}

// After each sentence the Mandarin class shows its prosodic words and whether its labels followed
// them; the Taiwanese class its phrase-break features after the last word, moved on by one word.
TEST(ChineseEngine, ShowsTheLastSentenceInTheExportedRecords) {
  LocaleEngine mandarin("zh_CN", kLanguageZhCnClass, false);
  ASSERT_EQ(mandarin.started(), kResultOk);
  ASSERT_NE(mandarin.Labels("你好我们"), "");
  EXPECT_EQ(std::vector<int>(pRhymeSentence, pRhymeSentence + 4), (std::vector<int>{2, 2, 0, 0}));
  EXPECT_TRUE(bRhymeValide);
  ASSERT_NE(mandarin.Labels("我喜欢 WiFi"), "");
  EXPECT_EQ(std::vector<int>(pRhymeSentence, pRhymeSentence + 2), (std::vector<int>{3, 0}));
  EXPECT_FALSE(bRhymeValide);
  ASSERT_NE(mandarin.Labels("你好"), "");
  EXPECT_EQ(pRhymeSentence[0], 2);
  EXPECT_TRUE(bRhymeValide);

  LocaleEngine taiwanese("zh_TW", kLanguageZhTw, false);
  ASSERT_EQ(taiwanese.started(), kResultOk);
  // Eight words of two syllables in one stretch, scored: the last word's window shifted left.
  ASSERT_NE(taiwanese.Labels("學生學生老師學生老師學生老師學生"), "");
  const auto text = [](size_t slot) {
    return std::string(reinterpret_cast<const char*>(Features_break[slot]));
  };
  EXPECT_EQ(text(0), "SPB");
  EXPECT_EQ(Features_break[1], 41u);
  EXPECT_EQ(Features_break[31], 1u);
  EXPECT_EQ(text(2) + " " + text(3) + " " + text(4) + " " + text(5) + " " + text(6),
            "老師 學生 END END END");
  EXPECT_EQ(std::vector<uint64_t>(Features_break + 20, Features_break + 31),
            (std::vector<uint64_t>{2, 2, 0, 0, 0, 8, 8, 0, 16, 16, 0}));
  // A short sentence is not scored.
  ASSERT_NE(taiwanese.Labels("我們是學生"), "");
  EXPECT_EQ(text(2) + " " + text(3) + " " + text(4), "是 學生 END");
  EXPECT_EQ(Features_break[1], 0u);
}

TEST(ChineseEngine, CantoneseLabelNumbers) {
  char out[11] = "kept";
  GET_pszString(1, 30, out, 20, 99, 5);
  EXPECT_STREQ(out, "99");
  GET_pszString(1, 3, out, 20, 99, 5);
  EXPECT_STREQ(out, "8");
  GET_pszString(0, 3, out, 20, 99, 7);
  EXPECT_STREQ(out, "8");
  GET_pszString1(1, 3, out, -5);
  EXPECT_STREQ(out, "-2");
  GET_pszString1(0, 3, out, 1);
  EXPECT_STREQ(out, "-2");
  GET_pszString1(1, -1000000000, out, 0);  // eleven characters do not fit
  EXPECT_STREQ(out, "");
  GET_pszString(1, 1, nullptr, 0, 0, 0);
  GET_pszString1(1, 1, nullptr, 0);
}

}  // namespace
}  // namespace zuv::test
