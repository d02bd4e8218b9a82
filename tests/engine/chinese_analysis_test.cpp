// The analysis calls of the engine for Mandarin, Taiwanese Mandarin and Cantonese, over their toy
// data.
#include <gmock/gmock.h>

#include "engine/locale_engine.h"
#include "languages/registry.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;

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

}  // namespace
}  // namespace zuv::test
